/*
 * Draws an annotation view as its picture scaled over its bounds; without a picture it draws
 * nothing.
 */
#include "ViewPainters.h"
#include "ui/AnnotationView.h"

namespace render {

void drawAnnotationView(const DrawContext& context, const ui::AnnotationView& view,
                        double opacity) {
    if (view.image()) context.drawImage(view.image(), view.bounds(), opacity);
}

}  // namespace render
