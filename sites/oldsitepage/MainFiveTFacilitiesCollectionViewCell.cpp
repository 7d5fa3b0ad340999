/*
 * Builds the amenity collection cell: a square icon one sixth of the screen wide, inset one sixth
 * from the left and top, with a 155 x 30 caption under it.
 */
#include "sites/oldsitepage/MainFiveTFacilitiesCollectionViewCell.h"

#include "ui/Screen.h"

std::shared_ptr<MainFiveTFacilitiesCollectionViewCell>
MainFiveTFacilitiesCollectionViewCell::create(ui::Rect frame) {
    auto cell = std::make_shared<MainFiveTFacilitiesCollectionViewCell>(frame);
    // On a 375-wide screen, sixth is 62.5, so the icon spans 62.5 to 125 and the caption starts at
    // y 125.
    double sixth = ui::Screen::main().width() / 6;
    cell->factilityImageView =
        std::make_shared<ui::ImageView>(ui::Rect(sixth, sixth, sixth, sixth));
    cell->factilityImageView->setBackgroundColor(ui::Color::rgb(255, 0, 0));
    cell->contentView()->addSubview(cell->factilityImageView);
    cell->nameLable =
        std::make_shared<ui::Label>(ui::Rect(0, cell->factilityImageView->frame().maxY(), 155, 30));
    cell->nameLable->setBackgroundColor(ui::Color::rgb(255, 255, 0));
    cell->contentView()->addSubview(cell->nameLable);
    cell->setBackgroundColor(ui::Color::gray(0.5));
    return cell;
}
