/*
 * Loads the visit form's text row from its layout, binds its three views by outlet name, then
 * frames the box.
 */
#include "sites/BookTourTableCell.h"

#include "core/util/QNColor.h"

BookTourTableCell::BookTourTableCell() {
    declareOutlet("cellBox", cellBox);
    declareOutlet("cellTitleLabel", cellTitleLabel);
    declareOutlet("cellDetailField", cellDetailField);
}

std::shared_ptr<BookTourTableCell> BookTourTableCell::load() {
    return loadFromLayout<BookTourTableCell>(kLayoutName);
}

void BookTourTableCell::awakeFromLayout() {
    cellBox->setBorder(1, QNColor::borderColor());
    cellBox->setCornerRadius(5);
}
