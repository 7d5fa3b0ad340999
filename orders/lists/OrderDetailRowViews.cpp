/*
 * Small builders shared by the detail rows and the pay-way rows. Each one makes a single view,
 * styles it, adds it to the given parent and returns it, so the caller can restyle it further. In
 * a row's constructor, prepare runs first: it sizes the cell to the screen, and the frames laid
 * out after it depend on that width.
 */
#include "orders/lists/OrderDetailRowViews.h"

#include "orders/common/OrderRowViews.h"
#include "ui/Font.h"
#include "ui/Screen.h"

namespace OrderDetailRowViews {

void prepare(ui::TableViewCell& cell, double height) {
    OrderRowViews::sizeToScreen(cell, height);
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard label would lie over the row's own views.
    cell.textLabel()->setHidden(true);
}

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, double size,
                                 const std::string& name, const std::string& text) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(ui::Font::system(size));
    // An empty name leaves the label's name unset, which is why unnamed captions can rely on the
    // default argument.
    if (!name.empty()) made->setName(name);
    made->setText(text);
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::View> hairline(ui::View& parent, ui::Rect frame, double alpha) {
    auto line = std::make_shared<ui::View>(frame);
    line->setBackgroundColor(ui::Color::black());
    line->setAlpha(alpha);
    parent.addSubview(line);
    return line;
}

std::shared_ptr<ui::View> band(ui::View& parent, double y, double height) {
    // The band always starts at x 0 and spans the screen's full width, whatever the parent's own
    // width.
    auto strip = std::make_shared<ui::View>(ui::Rect(0, y, ui::Screen::main().width(), height));
    strip->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    parent.addSubview(strip);
    return strip;
}

}  // namespace OrderDetailRowViews
