#pragma once

#include "ui/TableViewCell.h"

// The rounded box behind a list row.
namespace BgView {

// Both backgrounds of the cell become a box inset 10 pt on the sides and 3 pt at top and
// bottom of a row `height` high across the screen: white with a grey border normally, the
// theme colour while selected. The text is centred. Each call replaces both backgrounds, so a
// reused cell may be given it again.
void addRoundCornerBgViewWithCellHeight(ui::TableViewCell& cell, double height);

}  // namespace BgView
