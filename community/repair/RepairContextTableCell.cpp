#include "community/repair/RepairContextTableCell.h"

#include "core/util/QNColor.h"

// Binds the layout's title label and text view by name. Once the layout has loaded, it frames the
// text view with a 5 pt rounded border and turns off the highlight on tap.
RepairContextTableCell::RepairContextTableCell() {
    declareOutlet("cellTitleLabel", cellTitleLabel);
    declareOutlet("contextView", contextView);
}

std::shared_ptr<RepairContextTableCell> RepairContextTableCell::load() {
    return loadFromLayout<RepairContextTableCell>(kLayoutName);
}

void RepairContextTableCell::awakeFromLayout() {
    contextView->setCornerRadius(5);
    contextView->setBorder(1, QNColor::borderColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}
