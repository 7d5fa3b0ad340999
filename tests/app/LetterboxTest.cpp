/*
 * Checks that SdlWindow::letterbox scales a 640 x 1136 phone to fit each window area without
 * changing its shape, and centres it. For example, a 1000-wide area leaves (1000 − 640) / 2 = 180
 * on each side. A 400 x 400 area keeps the height 400, so the width is 400 · 320 / 568 ≈ 225.4.
 */
#include <gtest/gtest.h>

#include "SdlWindow.h"

using ui::Rect;
using ui::Size;

TEST(Letterbox, ThePhoneKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        const char* name;
        Size area;
        Rect expected;
    };
    const Case cases[] = {
        {"the window it was made with", {640, 1136}, {0, 0, 640, 1136}},
        {"wider: bars left and right", {1000, 1136}, {180, 0, 640, 1136}},
        {"taller: bars above and below", {640, 1500}, {0, 182, 640, 1136}},
        {"smaller and squarer",
         {400, 400},
         {(400 - 400 * 320.0 / 568) / 2, 0, 400 * 320.0 / 568, 400}},
        {"no window left", {0, 500}, {}},
    };
    // Every case uses the same 640 x 1136 source; values are compared within 1e-9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rect placed = SdlWindow::letterbox({640, 1136}, c.area);
        EXPECT_NEAR(placed.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(placed.y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(placed.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(placed.height(), c.expected.height(), 1e-9);
    }
    // A source with no size gives an empty rectangle even in a full window.
    EXPECT_EQ(SdlWindow::letterbox({0, 0}, {640, 1136}), Rect());
}
