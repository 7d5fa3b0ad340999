/*
 * Binds the cell's four outlets by name at construction so the layout file can fill them, then
 * frames the box with a border and rounded corners once the layout has loaded.
 */
#include "core/widgets/ConferenceHeaderTableCell.h"

#include "core/util/QNColor.h"

ConferenceHeaderTableCell::ConferenceHeaderTableCell() {
    declareOutlet("cellTitleLabel", cellTitleLabel);
    declareOutlet("cellDetailLabel", cellDetailLabel);
    declareOutlet("selectImageView", selectImageView);
    declareOutlet("cellBoxView", cellBoxView);
}

std::shared_ptr<ConferenceHeaderTableCell> ConferenceHeaderTableCell::load() {
    return loadFromLayout<ConferenceHeaderTableCell>(kLayoutName);
}

void ConferenceHeaderTableCell::awakeFromLayout() {
    cellBoxView->setBorder(1, QNColor::borderColor());
    cellBoxView->setCornerRadius(5);
}
