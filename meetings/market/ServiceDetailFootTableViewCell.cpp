/*
 * Builds a row with one full-width button titled with the "search_site_url" setting, and forwards
 * taps on it to showWebDelegate. Only create wires the tap handler, through a weak callback on the
 * row. A row built with the constructor alone has a button with no tap handler.
 */
#include "meetings/market/ServiceDetailFootTableViewCell.h"

#include "core/config/AppSettings.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

ServiceDetailFootTableViewCell::ServiceDetailFootTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {
    // The button spans the screen less 10 points on each side: on a 375-point screen it is 355
    // wide, 5 points from the top.
    webButton = std::make_shared<ui::Button>(ui::Rect(10, 5, ui::Screen::main().width() - 20, 40),
                                             ui::ButtonType::Custom);
    webButton->setBackgroundImage(ui::Image::named("btn_list_off_icon"));
    webButton->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"),
                                  ui::ControlState::Highlighted);
    webButton->setTitleColor(ui::Color::gray(0.5));
    webButton->titleLabel()->setNumberOfLines(2);
    webButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    webButton->setName("webRowButton");
    contentView()->addSubview(webButton);
}

void ServiceDetailFootTableViewCell::setDataWithDictionary(const nlohmann::json&) {
    // The record is ignored. The setting is read again at every fill, so a changed address shows
    // on the next fill.
    webButton->setTitle("网址：" + fixedAddress());
}

void ServiceDetailFootTableViewCell::buttonAction() {
    // With no delegate set, the tap is ignored.
    if (showWebDelegate) showWebDelegate->showWebAction();
}

std::string ServiceDetailFootTableViewCell::fixedAddress() {
    auto value = AppSettings::current()->value(kAddressSetting);
    // A missing setting gives an empty string, so the title is "网址：" alone.
    return value ? foundation::Json::labelText(*value) : "";
}

std::shared_ptr<ServiceDetailFootTableViewCell> ServiceDetailFootTableViewCell::create() {
    auto row = std::make_shared<ServiceDetailFootTableViewCell>();
    row->webButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(row.get(), &ServiceDetailFootTableViewCell::buttonAction));
    return row;
}
