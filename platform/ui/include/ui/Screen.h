#pragma once

#include "ui/Geometry.h"

namespace ui {

// The main screen: its size in points and its scale (pixels per point). Windows, controllers and
// screens read it when they build their views; tests set other sizes to check geometry.
// Main thread only.
class Screen {
public:
    static constexpr Size kDefaultSize{320, 568};
    static constexpr double kDefaultScale = 2;
    // Status bar plus navigation bar: where a screen's own view starts inside a navigation stack.
    static constexpr double kTopBarsHeight = 64;
    static constexpr double kStatusBarHeight = 20;

    static Screen& main();

    Size size() const { return size_; }
    double width() const { return size_.width; }
    double height() const { return size_.height; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }

    void setSize(Size size) { size_ = size; }
    // Back to 320 x 568 at scale 2.
    void reset();

private:
    Size size_ = kDefaultSize;
    double scale_ = kDefaultScale;
};

}  // namespace ui
