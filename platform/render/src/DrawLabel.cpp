#include "ViewPainters.h"
#include "ui/Label.h"

namespace render {

void drawLabel(const DrawContext& context, const ui::Label& label, double opacity) {
    if (label.text().empty()) return;
    // The label's own lines and shrunk font, so the drawing agrees with its layout.
    context.drawTextLines(label.displayLines(), label.displayFont(), label.textColor(),
                          label.textAlignment(), label.bounds(), opacity);
}

}  // namespace render
