#include "core/widgets/LayoutTableViewCell.h"

void LayoutTableViewCell::bindOutlets(const std::string& file, const ui::LayoutResult& layout) {
    auto pathOf = [&layout](const std::string& outlet) {
        auto it = layout.outletPaths.find(outlet);
        return it == layout.outletPaths.end() ? std::string() : it->second;
    };
    for (const auto& [name, view] : layout.outlets) {
        auto declared = outlets_.find(name);
        if (declared == outlets_.end()) {
            throw ui::LayoutBindingError(file, pathOf(name),
                                         "outlet \"" + name + "\" is not declared by the cell");
        }
        if (!declared->second(view)) {
            throw ui::LayoutBindingError(file, pathOf(name),
                                         "outlet \"" + name + "\" is a " + view->typeName() +
                                             " of another type than the cell declares");
        }
    }
    for (const auto& [name, bind] : outlets_) {
        if (!layout.outlets.count(name)) {
            throw ui::LayoutBindingError(file, "",
                                         "outlet \"" + name + "\" is missing from the file");
        }
    }
    if (!layout.actions.empty()) {
        throw ui::LayoutBindingError(file, layout.actions.front().path,
                                     "a cell's layout connects no actions");
    }
}
