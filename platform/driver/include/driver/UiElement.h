#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/View.h"

namespace driver {

// What a person sees of one view, as the driver reads it.
enum class ElementKind { Label, Button, Field, Row, Image, Switch, Progress };

struct UiElement {
    ElementKind kind = ElementKind::Label;
    std::string text;                // the words shown ("" for an image)
    std::string imageName;           // buttons and images drawn from a named image
    std::vector<std::string> parts;  // a row's texts, a field's placeholder and text
    std::shared_ptr<ui::View> view;
    ui::Rect frame;  // the visible part, in window coordinates

    // "[button] 登录", "[row] 上海 | 静安中心".
    std::string describe() const;
    static std::string kindName(ElementKind kind);
};

}  // namespace driver
