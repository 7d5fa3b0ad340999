#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

// The views both balance panels (personal and company) are built from.
namespace BalancePanelViews {

// A label in the system font of `size`.
std::shared_ptr<ui::Label> label(ui::Rect frame, double size,
                                 ui::TextAlignment alignment = ui::TextAlignment::Left);
// A caption from the text key `key` (empty when the table has none), shrinking to fit.
std::shared_ptr<ui::Label> caption(ui::Rect frame, const std::string& key);
// The hairline between two rows of a box, across the screen.
std::shared_ptr<ui::View> line(double y);
// The top-up button at the foot of a panel of `panelSize`: title "order.add.value" on the
// picture "btn_confirm_icon_short", rounded.
std::shared_ptr<ui::Button> topUpButton(ui::Size panelSize);

}  // namespace BalancePanelViews
