/*
 * Binds a layout-made cell's declared outlets, then refuses any layout with actions by throwing
 * LayoutBindingError with the file and first action's path.
 */
#include "core/widgets/LayoutTableViewCell.h"

void LayoutTableViewCell::bindOutlets(const std::string& file, const ui::LayoutResult& layout,
                                      const std::string& owner) {
    outlets_.bind(file, layout, owner);
    if (!layout.actions.empty()) {
        throw ui::LayoutBindingError(file, layout.actions.front().path,
                                     "a cell's layout connects no actions");
    }
}
