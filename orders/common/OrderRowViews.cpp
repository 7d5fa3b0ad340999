/*
 * Holds small factories for order-row views, each of which makes a fresh view, styles it and
 * returns it in a shared_ptr. sizeToScreen widens a row to the screen before the row's views are
 * laid out.
 */
#include "orders/common/OrderRowViews.h"

#include "core/util/QNColor.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

namespace OrderRowViews {

void sizeToScreen(ui::TableViewCell& cell, double height) {
    // The cell and its contentView get the same rect, both placed at the origin.
    ui::Rect frame(0, 0, ui::Screen::main().width(), height);
    cell.setFrame(frame);
    cell.contentView()->setFrame(frame);
}

std::shared_ptr<ui::Label> caption(ui::Rect frame, const std::string& text) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::system(15));
    label->setTextColor(ui::Color::gray(0.667));
    label->setText(text);
    return label;
}

std::shared_ptr<ui::View> line(double y, double width) {
    // The line is one point high, and flexible width lets it stretch with its superview.
    auto view = std::make_shared<ui::View>(ui::Rect(0, y, width, 1));
    view->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return view;
}

std::shared_ptr<ui::Button> dropDown(ui::Rect frame, ui::Rect arrow) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitleColor(ui::Color::gray(0.667));
    button->titleLabel()->setFont(ui::Font::system(15));
    // `arrow` is in the button's own coordinates, since the image view is the button's subview.
    auto image = std::make_shared<ui::ImageView>(arrow);
    image->setImage(ui::Image::named("btn_dropbox_icon"));
    button->addSubview(image);
    return button;
}

}  // namespace OrderRowViews
