#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/View.h"

// The views the rows of the order screens are built from: order submission's plan, invoice and
// contact rows, the order rows, the pay screens.
namespace OrderRowViews {

// Makes a new row as wide as the screen, so that the views it lays out from the screen's width
// are not moved again when the table gives it its width. Called first in a row's constructor.
void sizeToScreen(ui::TableViewCell& cell, double height);

// A grey caption in the system font of 15.
std::shared_ptr<ui::Label> caption(ui::Rect frame, const std::string& text = "");
// A 1-pt line across the row at `y`.
std::shared_ptr<ui::View> line(double y, double width);
// A drop-down: a grey title on the left and the arrow "btn_dropbox_icon".
std::shared_ptr<ui::Button> dropDown(ui::Rect frame, ui::Rect arrow);

}  // namespace OrderRowViews
