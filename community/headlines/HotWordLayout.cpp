#include "community/headlines/HotWordLayout.h"

#include <algorithm>

namespace HotWordLayout {

std::vector<ui::Rect> frames(size_t count, double panelWidth) {
    // Single precision, as the panel was drawn: 62.5 pt buttons on a 320 pt screen.
    float width = static_cast<float>((panelWidth - 70) / 4);
    float step = width + 10;
    std::vector<ui::Rect> result;
    size_t shown = std::min(count, kMaxWords);
    for (size_t i = 0; i < shown; ++i) {
        size_t column = i % kColumns;
        double y = i < kColumns ? 50 : 100;
        result.push_back({20 + static_cast<double>(column) * step, y, width, 30});
    }
    return result;
}

}  // namespace HotWordLayout
