/*
 * Builds a table row holding one rounded pay button with an orange title. create() wires the
 * button to buttonAction, so taps reach the delegate's pay; a row made with the bare constructor
 * has no action on its button.
 */
#include "meetings/market/ServicePayTableViewCell.h"

#include "ui/Screen.h"
#include "ui/WeakCallback.h"

ServicePayTableViewCell::ServicePayTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {
    // Inset 20 points on each side of the screen width, 40 high, starting 5 points down.
    payButton = std::make_shared<ui::Button>(ui::Rect(20, 5, ui::Screen::main().width() - 40, 40),
                                             ui::ButtonType::Custom);
    payButton->setCornerRadius(5);
    payButton->setClipsToBounds(true);
    payButton->setBackgroundImage(ui::Image::named("menu_icon"));
    payButton->setTitle("支付");
    payButton->setTitleColor(ui::Color::rgb(255, 165, 0));
    payButton->setName("payRowButton");
    contentView()->addSubview(payButton);
}

void ServicePayTableViewCell::buttonAction() {
    // With no delegate set, the tap is dropped.
    if (payDelegate) payDelegate->pay();
}

std::shared_ptr<ServicePayTableViewCell> ServicePayTableViewCell::create() {
    auto row = std::make_shared<ServicePayTableViewCell>();
    row->payButton->addAction(ui::ControlEvent::TouchUpInside,
                              ui::weakCallback(row.get(), &ServicePayTableViewCell::buttonAction));
    return row;
}
