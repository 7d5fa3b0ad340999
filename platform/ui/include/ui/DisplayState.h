#pragma once

#include <cstdint>

namespace ui {

// A counter that moves whenever something visible changes, so a window redraws only then.
class DisplayState {
public:
    static void markDirty();
    static uint64_t generation();
};

}  // namespace ui
