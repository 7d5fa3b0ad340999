/*
 * Checks the Pango-backed text measurer against the toolkit's text rules: single-line widths and
 * line heights, wrapping long Chinese text to a width, cutting it to a line count with an
 * ellipsis, coping with broken UTF-8, and installing itself as the shared measurer. Each test
 * builds its own measurer on the fresh platform state of RenderTest. The install test clears the
 * current measurer again with setCurrent(nullptr), so it does not stay the toolkit's measurer.
 */
#include "RenderTestSupport.h"
#include "render/PangoTextMeasurer.h"
#include "ui/Utf8.h"

using render::PangoTextMeasurer;
using ui::Font;

class PangoTextMeasurerTest : public RenderTest {};

namespace {
const std::string kLongChinese =
    "欢迎来到我们的共享办公空间，这里有安静的工位、明亮的会议室和随时可用的咖啡，"
    "会员可以在任何一个中心预订座位。";
}

TEST_F(PangoTextMeasurerTest, ChineseCharactersAreAboutOneEmWideAndLinesOnePointTwoEmHigh) {
    PangoTextMeasurer measurer;
    EXPECT_NEAR(measurer.lineWidth("中文", Font::system(20)), 40, 1);
    // Line height is 1.2 times the point size, so 20 gives 24, and the 1e-9 bound means it must
    // come out exact.
    EXPECT_NEAR(measurer.lineHeight(Font::system(20)), 24, 1e-9);
    double latin = measurer.lineWidth("abc", Font::system(20));
    EXPECT_GT(latin, 15);
    EXPECT_LT(latin, 40);
    EXPECT_EQ(measurer.lineWidth("", Font::system(20)), 0);
    // Bold is wider, a larger size proportionally wider.
    EXPECT_GT(measurer.lineWidth("Sign in", Font::bold(17)),
              measurer.lineWidth("Sign in", Font::system(17)));
    EXPECT_NEAR(measurer.lineWidth("Sign in", Font::system(34)),
                2 * measurer.lineWidth("Sign in", Font::system(17)), 0.5);
}

TEST_F(PangoTextMeasurerTest, LongChineseTextWrapsIntoMoreLinesAtANarrowerWidth) {
    PangoTextMeasurer measurer;
    Font font = Font::system(15);
    auto wide = measurer.lines(kLongChinese, font, 300);
    auto narrow = measurer.lines(kLongChinese, font, 120);
    EXPECT_GE(wide.size(), 2u);
    EXPECT_GT(narrow.size(), wide.size());
    std::string joined;
    for (const auto& line : narrow) {
        // Every wrapped line must fit the 120-point width, and the 1e-6 allows only floating
        // rounding.
        EXPECT_LE(measurer.lineWidth(line, font), 120 + 1e-6) << line;
        joined += line;
    }
    // Joined back together the lines equal the input, so wrapping neither drops nor adds
    // characters.
    EXPECT_EQ(joined, kLongChinese);
    auto size = measurer.measure(kLongChinese, font, 120);
    // At 15 points each line is 15 x 1.2 = 18 high, so height is line count times 18.
    EXPECT_NEAR(size.height, narrow.size() * 18, 1e-6);
    EXPECT_LE(size.width, 120);
}

TEST_F(PangoTextMeasurerTest, ALineCountCutsTheTextWithAnEllipsis) {
    PangoTextMeasurer measurer;
    Font font = Font::system(15);
    auto lines = measurer.lines(kLongChinese, font, 120, 2, ui::LineBreakMode::TruncateTail);
    ASSERT_EQ(lines.size(), 2u);
    // With only two lines allowed, the last one ends in U+2026 and still fits the width with it.
    EXPECT_TRUE(lines.back().ends_with("\u2026"));
    EXPECT_LE(measurer.lineWidth(lines.back(), font), 120 + 1e-6);
}

TEST_F(PangoTextMeasurerTest, InvalidUtf8IsMeasuredWithoutHarm) {
    PangoTextMeasurer measurer;
    std::string broken =
        "ab\xff\xfe"
        "cd";
    // The bytes 0xFF and 0xFE never occur in UTF-8, and the call must still return a positive
    // width.
    EXPECT_GT(measurer.lineWidth(broken, Font::system(17)), 0);
}

TEST_F(PangoTextMeasurerTest, InstallingMakesItTheToolkitsMeasurer) {
    PangoTextMeasurer::install();
    EXPECT_EQ(ui::TextMeasurer::currentShared(), PangoTextMeasurer::shared());
    ui::TextMeasurer::setCurrent(nullptr);
    EXPECT_NE(ui::TextMeasurer::currentShared(), PangoTextMeasurer::shared());
}
