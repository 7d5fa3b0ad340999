#include "core/shell/ViewUtils.h"

void ViewUtils::addShadowToView(ui::View& view, ui::Color color, ui::Size offset, float opacity) {
    view.setClipsToBounds(false);
    ui::Shadow shadow = view.shadow();
    shadow.color = color;
    shadow.offset = offset;
    shadow.opacity = opacity;
    // An explicit shape: the menu's container is clear and would cast nothing by itself.
    shadow.path = view.bounds();
    view.setShadow(shadow);
}
