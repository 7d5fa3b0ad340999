/*
 * Tests Label's measuring, wrapping, truncation and font shrinking, and the widths the default
 * SimpleTextMeasurer gives. Each table case sets the font, text, line count and, where needed, the
 * frame or line break mode on a new Label. It then compares sizeThatFits, displayLines or
 * displayFont with sizes worked out from the fixed per-character and per-line sizes.
 */
#include "ControlsTestSupport.h"
#include "ui/Label.h"
#include "ui/SimpleTextMeasurer.h"

using namespace ui;

class LabelTest : public ControlsTest {};

// With the fixed measurer a 20 pt font makes every character 10 pt wide and every line 20 pt.
TEST_F(LabelTest, SizeThatFitsFollowsTheMeasurer) {
    struct Case {
        std::string text;
        int lines;
        double width;  // 0: no limit
        Size expected;
    };
    // Width 60 holds "hello" (50) but not "hello world" (110), so the text breaks at the space
    // into two lines of 50, giving 50 by 40. Width 55 gives the same size, because the widest line
    // is reported, not the limit. "a\nbb" breaks at the newline, and "abcdefghijkl" is cut into 5,
    // 5 and 2 characters, giving three lines and a height of 60. Width 25 holds two ideographs per
    // line.
    const std::vector<Case> cases = {
        {"hello", 1, 0, {50, 20}},
        {"hello", 1, 30, {50, 20}},  // one line keeps its natural width
        {"", 0, 100, {0, 0}},
        {"hello world", 0, 60, {50, 40}},
        {"hello world", 0, 200, {110, 20}},
        {"你好世界", 0, 25, {20, 40}},  // any ideograph may start a line
        {"a\nbb", 0, 0, {20, 40}},
        {"one two three four", 2, 90, {90, 40}},
        {"abcdefghijkl", 0, 50, {50, 60}},  // a word wider than the line is cut
        {"hello world", 0, 55, {50, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.lines) + " / " + std::to_string(c.width));
        auto label = View::make<Label>();
        label->setFont(Font::system(20));
        label->setText(c.text);
        label->setNumberOfLines(c.lines);
        EXPECT_EQ(label->sizeThatFits({c.width, 0}), c.expected);
    }
}

TEST_F(LabelTest, SizeToFitResizesTheFrame) {
    auto label = View::make<Label>(Rect(10, 10, 0, 0));
    label->setFont(Font::system(20));
    label->setText("abc");
    label->sizeToFit();
    // "abc" is 3 × 10 = 30 wide and one 20-point line high; the origin stays at (10, 10).
    EXPECT_EQ(label->frame(), Rect(10, 10, 30, 20));
}

TEST_F(LabelTest, LinesShownAreTruncatedToTheBounds) {
    struct Case {
        std::string text;
        int lines;
        LineBreakMode mode;
        Rect frame;
        std::vector<std::string> expected;
    };
    // At width 60, six characters fit with the ellipsis counted as one, so "hello…" keeps five
    // letters. At width 50, TruncateMiddle keeps two characters at each end. At width 70, seven
    // fit per line, so the last line shown becomes "ccc dd…". "hello" is 50 wide, fits in 60 and
    // gets no ellipsis.
    const std::vector<Case> cases = {
        {"hello world", 1, LineBreakMode::TruncateTail, {0, 0, 60, 20}, {"hello…"}},
        {"hello world", 1, LineBreakMode::TruncateHead, {0, 0, 60, 20}, {"…world"}},
        {"abcdefghij", 1, LineBreakMode::TruncateMiddle, {0, 0, 50, 20}, {"ab…ij"}},
        {"hello world", 1, LineBreakMode::Clip, {0, 0, 60, 20}, {"hello world"}},
        {"hello", 1, LineBreakMode::TruncateTail, {0, 0, 60, 20}, {"hello"}},
        // A text far longer than the line keeps as much as fits, as a short one does.
        {"hello " + std::string(5000, 'x'),
         1,
         LineBreakMode::TruncateTail,
         {0, 0, 60, 20},
         {"hello…"}},
        {std::string(5000, 'x') + " world",
         1,
         LineBreakMode::TruncateHead,
         {0, 0, 60, 20},
         {"…world"}},
        {"ab" + std::string(5000, 'x') + "ij",
         1,
         LineBreakMode::TruncateMiddle,
         {0, 0, 50, 20},
         {"ab…ij"}},
        {"aaa bbb ccc", 2, LineBreakMode::TruncateTail, {0, 0, 70, 100}, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc ddd eee",
         2,
         LineBreakMode::TruncateTail,
         {0, 0, 70, 100},
         {"aaa bbb", "ccc dd…"}},
        // Unlimited lines stop at what the height holds.
        {"aaa bbb ccc ddd eee",
         0,
         LineBreakMode::TruncateTail,
         {0, 0, 70, 40},
         {"aaa bbb", "ccc dd…"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = View::make<Label>(c.frame);
        label->setFont(Font::system(20));
        label->setText(c.text);
        label->setNumberOfLines(c.lines);
        label->setLineBreakMode(c.mode);
        EXPECT_EQ(label->displayLines(), c.expected);
    }
}

TEST_F(LabelTest, ShrinksToFitWidthDownToTheMinimumScale) {
    struct Case {
        double width, minimumScale;
        int lines;
        double expectedSize;
    };
    // "abcdefghij" is 100 points wide at size 20, so a 50-point width needs half the size, 10. A
    // minimum of 0.75 stops the shrink at 15, and a minimum of 0 lets it reach the 10 that fits.
    const std::vector<Case> cases = {
        {100, 0.25, 1, 20},                     // fits already
        {50, 0.25, 1, 10},  {50, 0.75, 1, 15},  // cannot shrink that far
        {50, 0, 1, 10},     {50, 0.25, 2, 20},  // only single-line labels shrink
    };
    for (const auto& c : cases) {
        auto label = View::make<Label>(Rect(0, 0, c.width, 20));
        label->setFont(Font::bold(20));
        label->setText("abcdefghij");
        label->setNumberOfLines(c.lines);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(c.minimumScale);
        // displayFont is the shrunk font and keeps bold, while font() stays at the 20 that was
        // set.
        EXPECT_EQ(label->displayFont().size, c.expectedSize);
        EXPECT_TRUE(label->displayFont().isBold());
        EXPECT_EQ(label->font().size, 20);
    }
}

TEST_F(LabelTest, DefaultMeasurerCountsWideCharactersAsOneEm) {
    SimpleTextMeasurer measurer;
    // "ab" at size 10 is 11 wide, so each Latin character is 5.5. Each ideograph is 10, one em.
    // "￥5" is 10 + 5.5 = 15.5, so the yen sign counts as wide. The line height of 12 is 1.2 ×
    // size.
    EXPECT_DOUBLE_EQ(measurer.lineWidth("ab", Font::system(10)), 11);
    EXPECT_DOUBLE_EQ(measurer.lineWidth("你好", Font::system(10)), 20);
    EXPECT_DOUBLE_EQ(measurer.lineWidth("￥5", Font::system(10)), 15.5);
    EXPECT_DOUBLE_EQ(measurer.lineHeight(Font::system(10)), 12);
}
