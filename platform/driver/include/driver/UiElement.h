#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/View.h"
#include "ui/ViewDescription.h"

namespace driver {

// What a person sees of one view, as the driver reads it: the view's own description (kind,
// text, image, parts, how it takes a tap) and where it shows.
using ElementKind = ui::ViewKind;

struct UiElement : ui::ViewDescription {
    std::shared_ptr<ui::View> view;
    ui::Rect frame;  // the visible part, in window coordinates

    // "[button] 登录", "[row] 上海 | 静安中心".
    std::string describe() const;
    static std::string kindName(ElementKind kind);
};

}  // namespace driver
