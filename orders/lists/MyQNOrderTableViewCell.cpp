/*
 * A finished order's row. The constructor puts a white 140-high card in the content view and lays
 * the shared subviews on it. applyCancelPermission then shows or hides the cancel button and
 * stretches the card to 176, and taps go to a weakly held delegate with the row's index path.
 */
#include "orders/lists/MyQNOrderTableViewCell.h"

#include "orders/lists/MemberOrderRecord.h"
#include "ui/Screen.h"

std::shared_ptr<MyQNOrderTableViewCell> MyQNOrderTableViewCell::create() {
    return std::make_shared<MyQNOrderTableViewCell>();
}

MyQNOrderTableViewCell::MyQNOrderTableViewCell() : OrderRowCell(kReuseIdentifier, true) {
    bgView = std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::main().width(), 140));
    bgView->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(bgView);
    initSubViews(*bgView);
}

double MyQNOrderTableViewCell::heightFor(const nlohmann::json& record) {
    return MemberOrderRecord::isCancellable(record) ? kTallHeight : kShortHeight;
}

void MyQNOrderTableViewCell::applyCancelPermission(bool cancellable) {
    // Example: a cancellable order in a list that does not offer cancelling keeps the 140 card and
    // an alpha 0 button.
    bool shown = cancellable && offersCancel_;
    // Invisible is also untouchable: a hidden cancel button cannot be tapped through the card.
    cancelButton->setAlpha(shown ? 1 : 0);
    bgView->setFrame({0, 0, ui::Screen::main().width(), shown ? 176.0 : 140.0});
}

void MyQNOrderTableViewCell::buttonAction(ui::Button& button) {
    if (auto delegate = completedButtonDelegate_.lock())
        delegate->completedCustomButtonAction(button, indexPath());
}
