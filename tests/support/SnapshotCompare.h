#pragma once

#include <cstring>

#include "render/Snapshot.h"

// The first row of pixels that differs between two pictures, 0 when their sizes differ, -1
// when they are the same to the bit (for checks that a shortcut in drawing changes no pixel).
inline int firstDifferentRow(const render::Snapshot& a, const render::Snapshot& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        if (std::memcmp(a.data() + y * a.stride(), b.data() + y * b.stride(),
                        static_cast<size_t>(a.pixelWidth()) * 4) != 0) {
            return y;
        }
    }
    return -1;
}
