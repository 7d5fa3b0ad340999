#pragma once

#include <memory>

#include "orders/lists/ButtonActionDelegate.h"
#include "orders/lists/OrderRowCell.h"

// A finished order's row: 186 high with a cancel button when the order may still be
// cancelled (and the list offers cancelling), else 150 high with a shorter card and no button.
class MyQNOrderTableViewCell : public OrderRowCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";

    static std::shared_ptr<MyQNOrderTableViewCell> create();
    MyQNOrderTableViewCell();

    // The row height a finished record takes.
    static double heightFor(const nlohmann::json& record);

    void setCompletedButtonDelegate(CompletedButtonActionDelegate* delegate) {
        completedButtonDelegate_ = delegate;
    }
    // Whether the row may show its cancel button at all. A list that makes every finished row
    // 150 high leaves it no room: there a cancellable order's row is drawn as any other, so
    // that no card or button reaches into the next row. Set before the data.
    void setOffersCancel(bool offers) { offersCancel_ = offers; }

    std::shared_ptr<ui::View> bgView;  // the white card

protected:
    void applyCancelPermission(bool cancellable) override;
    void buttonAction(ui::Button& button) override;

private:
    ui::WeakDelegate<CompletedButtonActionDelegate> completedButtonDelegate_;
    bool offersCancel_ = true;
};
