/*
 * Keeps the one process-wide screen; reset restores default size and scale.
 */
#include "ui/Screen.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::reset() {
    size_ = kDefaultSize;
    scale_ = kDefaultScale;
}

}  // namespace ui
