#pragma once

#include <memory>

#include "orders/lists/ButtonActionDelegate.h"
#include "orders/lists/OrderRowCell.h"

// An unfinished order's row (186 high): a cancel button, shown only when the order may be
// cancelled, and a pay button that always shows.
class MyQNOrderUnpaidTableViewCell : public OrderRowCell {
public:
    static constexpr const char* kReuseIdentifier = "cell1";

    static std::shared_ptr<MyQNOrderUnpaidTableViewCell> create();
    MyQNOrderUnpaidTableViewCell();

    void setButtonDelegate(ButtonActionDelegate* delegate) { buttonDelegate_ = delegate; }

    std::shared_ptr<ui::View> cardView;
    std::shared_ptr<ui::Button> payButton;

protected:
    void applyCancelPermission(bool cancellable) override;
    void buttonAction(ui::Button& button) override;

private:
    ui::WeakDelegate<ButtonActionDelegate> buttonDelegate_;
};
