/*
 * Paints a window's damage into picture_ through the renderer, once covering the whole bounds when
 * whole_ is set, and counts frames and pixels drawn.
 */
#include "render/WindowPainter.h"

namespace render {

WindowPainter::WindowPainter(double scale) : renderer_(scale) {}

const std::vector<PixelRect>& WindowPainter::paint(ui::Window& window, double time) {
    ui::DamageRegion damage = window.takeDamage(time);
    if (whole_) {
        damage.clear();
        damage.add(window.bounds());
        whole_ = false;
    }
    drawn_ = renderer_.drawWindow(window, time, picture_, damage);
    if (!drawn_.empty()) {
        ++counts_.frames;
        for (const PixelRect& part : drawn_) {
            // Both sides are widened before multiplying, so the area is computed in 64 bits.
            counts_.pixels +=
                static_cast<uint64_t>(part.width) * static_cast<uint64_t>(part.height);
        }
    }
    return drawn_;
}

}  // namespace render
