/*
 * Lays out the company account panel as two white boxes on a light grey ground. One box holds the
 * cash and deposit balances, the other the meeting-room hours and prints, with the shared top-up
 * button at the panel's foot. initSubViews builds everything from the frame's width, and
 * setDataWithDictionary only writes label text. A tap on the button goes through didTapTopUp to
 * buttonAction and on to the block the owner set.
 */
#include "orders/balances/MyQNOrderAccountView.h"

#include "foundation/Json.h"
#include "orders/balances/BalancePanelViews.h"
#include "ui/WeakCallback.h"

namespace {

// The remaining figures in the palette's deep orange, the free hours in the system orange.
ui::Color figureColor() {
    return ui::Color::rgb(228, 82, 50);
}
ui::Color freeHoursColor() {
    return ui::Color::rgb(255, 128, 0);
}

std::shared_ptr<ui::View> whiteBox(double y, double width) {
    // Each box is 80 points tall: two rows split by a hairline at 40.
    auto box = std::make_shared<ui::View>(ui::Rect(0, y, width, 80));
    box->setBackgroundColor(ui::Color::white());
    box->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return box;
}

std::shared_ptr<ui::Label> figure(ui::Rect frame, ui::Color colour, const char* name) {
    // Figures are centred 13-point labels, named so they can be looked up.
    auto label = BalancePanelViews::label(frame, 13, ui::TextAlignment::Center);
    label->setTextColor(colour);
    label->setName(name);
    return label;
}

}  // namespace

MyQNOrderAccountView::MyQNOrderAccountView(ui::Rect frame) : FatherView(frame) {
    // This grey shows through the 10-point gap between the boxes at y 0 and y 90.
    setBackgroundColor(ui::Color::rgb(211, 211, 211));
}

void MyQNOrderAccountView::initSubViews() {
    using BalancePanelViews::caption;
    double w = frame().width();

    auto first = whiteBox(0, w);
    first->addSubview(caption({20, 5, 100, 30}, "order.account.balance"));
    accountBalanceLable_ =
        BalancePanelViews::label({130, 5, w - 140, 30}, 13, ui::TextAlignment::Right);
    accountBalanceLable_->setName("accountBalanceLable");
    first->addSubview(accountBalanceLable_);
    first->addSubview(BalancePanelViews::line(40));
    first->addSubview(caption({20, 45.5, 100, 30}, "order.deposit.balance"));
    depositBalanceLable_ =
        BalancePanelViews::label({130, 45.5, w - 140, 30}, 13, ui::TextAlignment::Right);
    depositBalanceLable_->setName("depositBalanceLable");
    first->addSubview(depositBalanceLable_);
    for (auto& label : {accountBalanceLable_, depositBalanceLable_}) {
        label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    }
    addSubview(first);

    auto second = whiteBox(90, w);
    // The middle column keeps to the middle of a wider phone as it does on the 320 pt one.
    double middle = w / 2;
    second->addSubview(caption({20, 5, 100, 30}, "order.conference.room.free"));
    // On a 320-point panel middle is 160: the free figures span 130 to 190, the "remain" captions
    // start at 210 and the remaining figures at 250.
    roomFreeHourLable_ = figure({middle - 30, 5, 60, 30}, freeHoursColor(), "roomFreeHourLable");
    second->addSubview(roomFreeHourLable_);
    second->addSubview(caption({middle + 50, 5, 40, 30}, "order.account.remain"));
    // The second "remain" caption belongs to the print row below the hairline.
    second->addSubview(caption({middle + 50, 45, 40, 30}, "order.account.remain"));
    roomRemainHourLable_ = figure({w - 70, 5, 65, 30}, figureColor(), "roomRemainHourLable");
    second->addSubview(roomRemainHourLable_);
    second->addSubview(BalancePanelViews::line(40));
    second->addSubview(caption({20, 45.5, 100, 30}, "order.print.free"));
    printFreeLable_ = figure({middle - 30, 45.5, 60, 30}, figureColor(), "printFreeLable");
    second->addSubview(printFreeLable_);
    printRemainLable_ = figure({w - 70, 45.5, 65, 30}, figureColor(), "printRemainLable");
    second->addSubview(printRemainLable_);
    for (auto& label : {roomRemainHourLable_, printRemainLable_}) {
        // The remaining figures keep their distance from the right edge as the panel widens.
        label->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    }
    addSubview(second);

    topUpButton_ = BalancePanelViews::topUpButton(frame().size);
    // The owning screen skips only buttons tagged kIgnoredButtonTag, so this tag lets the tap
    // through.
    topUpButton_->setTag(kTopUpButtonTag);
    topUpButton_->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &MyQNOrderAccountView::didTapTopUp));
    addSubview(topUpButton_);
}

void MyQNOrderAccountView::didTapTopUp(ui::Control& sender) {
    // Only a Button sender is passed on; any other control is dropped.
    if (auto* button = dynamic_cast<ui::Button*>(&sender)) buttonAction(*button);
}

void MyQNOrderAccountView::setDataWithDictionary(const nlohmann::json& account) {
    accountBalanceLable_->setText(foundation::Json::labelText(account, "account_val"));
    depositBalanceLable_->setText(foundation::Json::labelText(account, "deposit_val"));
    roomFreeHourLable_->setText(foundation::Json::labelText(account, "mr_total"));
    roomRemainHourLable_->setText(foundation::Json::labelText(account, "mr_val"));
    printFreeLable_->setText(foundation::Json::labelText(account, "print_total"));
    printRemainLable_->setText(foundation::Json::labelText(account, "print_val"));
}

void MyQNOrderAccountView::buttonAction(ui::Button& button) {
    // Without a block set, a tap does nothing.
    if (buttonBlock_) buttonBlock_(button);
}
