#pragma once

#include <memory>
#include <string>

#include "ui/Color.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/View.h"

// The views the rows of an order's detail page and of its pay-way page are built from.
namespace OrderDetailRowViews {

// A new row as wide as the screen, `height` high, without selection highlight.
void prepare(ui::TableViewCell& cell, double height);
// A label in the system font of `size`, added to `parent` under `name`.
std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, double size,
                                 const std::string& name = "", const std::string& text = "");
// A black line at `alpha`.
std::shared_ptr<ui::View> hairline(ui::View& parent, ui::Rect frame, double alpha = 0.3);
// The grey band that parts one row from the next.
std::shared_ptr<ui::View> band(ui::View& parent, double y, double height = 10);

}  // namespace OrderDetailRowViews
