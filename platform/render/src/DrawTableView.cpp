#include "ViewPainters.h"
#include "ui/TableView.h"

namespace render {

void drawTableSeparators(const DrawContext& context, const ui::TableView& table, double opacity) {
    if (table.separatorStyle() == ui::TableViewSeparatorStyle::None) return;
    // The rows shown are the table's cell subviews; each gets a line along its lower edge,
    // inset on the left as the cells' texts are.
    double line = context.hairline();
    for (const auto& sub : table.subviews()) {
        const auto* cell = dynamic_cast<const ui::TableViewCell*>(sub.get());
        if (!cell || cell->isHidden()) continue;
        ui::Rect frame = cell->presentationFrame(context.time);
        double left = frame.x() + ui::TableViewCell::kMargin;
        context.fillRect({left, frame.maxY() - line, frame.maxX() - left, line},
                         table.separatorColor(), opacity);
    }
}

}  // namespace render
