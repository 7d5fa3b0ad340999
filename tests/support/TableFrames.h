#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "foundation/RunLoop.h"
#include "ui/TableView.h"

namespace tableframes {

// The frames a screen shows of a list's first section from now until its offset has come to
// rest, one every 1/60 s on the manual clock: in each, every row that meets the area drawn has
// its cell drawn exactly in its place (none shifted under another, no empty slot).
inline void expectEveryFrameDrawsEachRowInItsPlace(ui::TableView& table) {
    auto& loop = foundation::RunLoop::main();
    double start = loop.now();
    double end = start;
    for (const auto& animation : table.animations()) {
        end = std::max(end, animation.start + animation.duration);
    }
    ASSERT_GT(end, start) << "nothing glides";
    for (double time = start; time <= end + 1e-9; time += 1.0 / 60) {
        ui::Rect drawn = table.presentationBounds(time);
        std::map<int, ui::Rect> cellAt;  // row: where its cell is drawn
        for (const auto& cell : table.visibleCells()) {
            if (auto row = table.indexPathForCell(*cell)) {
                cellAt[row->row] = cell->presentationFrame(time);
            }
        }
        for (int row = 0; row < table.numberOfRows(0); ++row) {
            ui::Rect place = table.rectForRow({0, row});
            if (!place.intersects(drawn)) continue;
            SCOPED_TRACE("row " + std::to_string(row) + " at " + std::to_string(time - start) +
                         " s");
            ASSERT_TRUE(cellAt.count(row)) << "an empty slot";
            EXPECT_EQ(cellAt[row], place);
        }
    }
}

}  // namespace tableframes
