#pragma once

#include <memory>

#include "orders/ButtonActionDelegate.h"
#include "orders/OrderRowCell.h"

// A finished order's row: 186 high with a cancel button when the order may still be
// cancelled, else 150 high with a shorter card and no button.
class MyQNOrderTableViewCell : public OrderRowCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";

    static std::shared_ptr<MyQNOrderTableViewCell> create();
    MyQNOrderTableViewCell();

    // The row height a finished record takes.
    static double heightFor(const nlohmann::json& record);

    void setCompletedButtonDelegate(std::weak_ptr<CompletedButtonActionDelegate> delegate) {
        completedButtonDelegate_ = std::move(delegate);
    }

    std::shared_ptr<ui::View> bgView;  // the white card

protected:
    void applyCancelPermission(bool cancellable) override;
    void buttonAction(ui::Button& button) override;

private:
    std::weak_ptr<CompletedButtonActionDelegate> completedButtonDelegate_;
};
