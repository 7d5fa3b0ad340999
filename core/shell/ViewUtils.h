#pragma once

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/View.h"

class ViewUtils {
public:
    // A shadow whose path is the view's bounds (so it shows even when the view is clear); the
    // view stops clipping so the shadow shows.
    static void addShadowToView(ui::View& view, ui::Color color, ui::Size offset, float opacity);
};
