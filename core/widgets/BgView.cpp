/*
 * Gives a table row its rounded box by building two background views, one for the normal state and
 * one for selection, each holding a box with the same inset frame.
 */
#include "core/widgets/BgView.h"

#include "core/util/QNColor.h"
#include "ui/Screen.h"

namespace BgView {

void addRoundCornerBgViewWithCellHeight(ui::TableViewCell& cell, double height) {
    ui::Rect bounds = cell.bounds();
    // For a 44 pt row on a 320 pt screen, the box is 300 by 38 at (10, 3) from the cell's bounds
    // origin.
    ui::Rect box(bounds.x() + 10, bounds.y() + 3, ui::Screen::main().width() - 20, height - 6);

    auto background = std::make_shared<ui::View>();
    auto normalBox = std::make_shared<ui::View>(box);
    normalBox->setBackgroundColor(ui::Color::gray(1.0, 1.0));
    normalBox->setBorder(1, QNColor::borderColor());
    normalBox->setCornerRadius(5);
    normalBox->setClipsToBounds(true);
    background->addSubview(normalBox);
    cell.setBackgroundView(background);

    auto selectedBackground = std::make_shared<ui::View>();
    auto selectedBox = std::make_shared<ui::View>(box);
    selectedBox->setBackgroundColor(QNColor::themeColor());
    selectedBox->setCornerRadius(5);
    selectedBox->setClipsToBounds(true);
    selectedBackground->addSubview(selectedBox);
    cell.setSelectedBackgroundView(selectedBackground);

    cell.textLabel()->setTextAlignment(ui::TextAlignment::Center);
}

}  // namespace BgView
