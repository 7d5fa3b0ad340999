/*
 * Builds the parts both balance panels share: system-font labels, captions from text keys,
 * hairline rows and the rounded top-up button. Each call makes a new view that the caller adds and
 * places.
 */
#include "orders/balances/BalancePanelViews.h"

#include "core/language/Language.h"
#include "ui/Image.h"
#include "ui/Screen.h"

namespace BalancePanelViews {

std::shared_ptr<ui::Label> label(ui::Rect frame, double size, ui::TextAlignment alignment) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(ui::Font::system(size));
    made->setTextAlignment(alignment);
    return made;
}

std::shared_ptr<ui::Label> caption(ui::Rect frame, const std::string& key) {
    auto made = label(frame, 13);
    // A key missing from the text table leaves the caption blank rather than failing.
    made->setText(Language::getLocalizedString(key, "").value_or(""));
    made->setAdjustsFontSizeToFitWidth(true);
    return made;
}

std::shared_ptr<ui::View> line(double y) {
    // The line is half a point tall and as wide as the screen, not its parent. Flexible width
    // keeps it across on resize.
    auto made = std::make_shared<ui::View>(ui::Rect(0, y, ui::Screen::main().width(), 0.5));
    made->setBackgroundColor(ui::Color::gray(0, 0.3));
    made->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return made;
}

std::shared_ptr<ui::Button> topUpButton(ui::Size panelSize) {
    auto button =
        std::make_shared<ui::Button>(ui::Rect(10, panelSize.height - 50, panelSize.width - 20, 40));
    button->setName("topUpButton");
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->setTitle(Language::getLocalizedString("order.add.value", "").value_or(""));
    button->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"));
    button->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    return button;
}

}  // namespace BalancePanelViews
