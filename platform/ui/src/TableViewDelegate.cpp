/*
 * Supplies default row, header and footer heights by deferring to the table's own row height and
 * per-section defaults.
 */
#include "ui/TableViewDelegate.h"

#include "ui/TableView.h"

namespace ui {

double TableViewDelegate::heightForRow(TableView& table, IndexPath) {
    return table.rowHeight();
}

double TableViewDelegate::heightForHeader(TableView& table, int section) {
    return table.defaultHeaderHeight(section);
}

double TableViewDelegate::heightForFooter(TableView& table, int section) {
    return table.defaultFooterHeight(section);
}

}  // namespace ui
