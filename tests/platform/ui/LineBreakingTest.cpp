/*
 * Checks how the text measurer splits text into lines, using widths counted in characters. It
 * covers Unicode break rules on Chinese, English and mixed text, plain character wrapping, the
 * byte offsets that wrap reports, and text with malformed bytes. The last test drives a
 * WrappedText through random edits. After each read it checks that the lines WrappedText kept are
 * exactly those of wrapping the whole text again.
 */
#include <random>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/TextMeasurer.h"
#include "ui/WrappedText.h"

using namespace ui;

namespace {

// With the fixed measurer at 20 pt every character, wide or not, is 10 pt wide: a width of
// 10 * N holds N characters.
const Font kFont = Font::system(20);

// Returns a double so the result can go straight in as the width argument of lines and wrap;
// characters(6) gives 60 pt.
double characters(int count) {
    return 10.0 * count;
}

}  // namespace

namespace ui {
// Defined inside namespace ui so googletest finds it by argument-dependent lookup. A failing
// TextLine then prints as, for example, [6+5] instead of raw bytes.
void PrintTo(const TextLine& line, std::ostream* out) {
    *out << "[" << line.start << "+" << line.length << "]";
}
}  // namespace ui

// Adds nothing to ControlsTest, so these tests run under its set-up and tear-down.
class LineBreakingTest : public ControlsTest {};

// Unicode's rules as the library gives them: a line never starts with closing punctuation and
// never ends with opening punctuation, words stay whole, blanks hang at a line's end.
TEST_F(LineBreakingTest, LinesStartWhereUnicodeAllowsABreak) {
    struct Case {
        const char* name;
        std::string text;
        // A count, turned into points by characters() when the case runs.
        int width;  // in characters
        // The expected text of each line, in order. An empty string stands for an empty line.
        std::vector<std::string> lines;
    };
    // Worked case: at width 6 (60 pt) the line could hold "双方协商一致". The comma after 致 may not
    // start a line, so 致 moves down with it, and the second line starts at 致.
    const std::vector<Case> cases = {
        {"a comma goes with the ideograph before it, which starts the next line",
         "双方协商一致，双方互不承担责任。",
         6,
         {"双方协商一", "致，双方互不", "承担责任。"}},
        {"a full stop never starts a line",
         "三层为开放办公区。四层为会议室",
         8,
         {"三层为开放办公", "区。四层为会议室"}},
        {"nor a semicolon, nor a closing bracket",
         "由双方协商解决；协商不成的（含仲裁）",
         7,
         {"由双方协商解", "决；协商不成的", "（含仲裁）"}},
        {"an opening bracket stays with what follows it",
         "请看（附件）说明",
         3,
         {"请看", "（附", "件）说", "明"}},
        {"ideographs that fit fill the line",
         "一二三四五六七八九十",
         4,
         {"一二三四", "五六七八", "九十"}},
        {"English breaks between words", "hello world again", 8, {"hello", "world", "again"}},
        {"a comma stays with its word",
         "desks, offices, rooms",
         9,
         {"desks,", "offices,", "rooms"}},
        {"a word wider than a line is cut between characters",
         "abcdefghijkl mn",
         5,
         {"abcde", "fghij", "kl mn"}},
        {"English beside Chinese", "预订Meeting room两间。", 8, {"预订", "Meeting", "room两间。"}},
        {"a number keeps its percent sign", "折扣12.5%起", 6, {"折扣", "12.5%起"}},
        {"a line break a member typed", "第一行\n第二行", 10, {"第一行", "第二行"}},
        {"an empty paragraph is an empty line", "a\n\nb", 10, {"a", "", "b"}},
        {"blanks that open a paragraph stay", "  indented text", 10, {"  indented", "text"}},
    };
    const auto& measurer = TextMeasurer::current();
    for (const auto& c : cases) {
        // All cases share one EXPECT_EQ, so the trace is what names the failing case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measurer.lines(c.text, kFont, characters(c.width)), c.lines);
    }
}

TEST_F(LineBreakingTest, CharacterWrapBreaksBetweenAnyCharacters) {
    const auto& measurer = TextMeasurer::current();
    // Under CharWrap a line ends after every 4 characters wherever that falls, blanks included, so
    // "o wo" keeps its inner blank.
    EXPECT_EQ(measurer.lines("hello world", kFont, characters(4), 0, LineBreakMode::CharWrap),
              (std::vector<std::string>{"hell", "o wo", "rld"}));
    // Unlike the default mode, CharWrap lets the comma start a line of its own.
    EXPECT_EQ(measurer.lines("双方协商一致，", kFont, characters(3), 0, LineBreakMode::CharWrap),
              (std::vector<std::string>{"双方协", "商一致", "，"}));
}

TEST_F(LineBreakingTest, WrapGivesWhereEachLineStartsInTheText) {
    // In the first expectation the blank after "hello" hangs outside {0, 5}, so the second line
    // starts at byte 6. The break at byte 11 belongs to neither line, so "好，" starts at 12 and is
    // 6 bytes long.
    const auto& measurer = TextMeasurer::current();
    // Bytes: "hello " is 6, each ideograph 3, the line break 1.
    EXPECT_EQ(measurer.wrap("hello world\n好，", kFont, characters(8)),
              (std::vector<TextLine>{{0, 5}, {6, 5}, {12, 6}}));
    // An empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(measurer.wrap("", kFont, characters(8)).empty());
    // A trailing line break still opens a last, empty line, which starts at byte 2, just after the
    // break.
    EXPECT_EQ(measurer.wrap("a\n", kFont, characters(8)), (std::vector<TextLine>{{0, 1}, {2, 0}}));
}

TEST_F(LineBreakingTest, MalformedBytesAreBrokenLikeLettersAndNothingIsLost) {
    std::string text =
        "ab\xff\xfe"
        "cd ef\xe4\xbd";
    // Each stray byte is measured as one character. "ab", the two stray bytes and "cd" make six
    // and fill the 60 pt line. The blank hangs, and "ef" with the trailing bytes goes to the
    // second line.
    auto lines = TextMeasurer::current().wrap(text, kFont, characters(6));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text.substr(lines[0].start, lines[0].length),
              "ab\xff\xfe"
              "cd");
    // The check reads to the end of the text, so a byte dropped or counted twice at the end would
    // show.
    EXPECT_EQ(text.substr(lines[1].start), "ef\xe4\xbd");
}

// A text edited at its end keeps its lines wrapped from a little before the change; they must
// be the lines of the whole text wrapped anew, whatever the edit.
TEST_F(LineBreakingTest, LinesKeptAcrossEditsAreTheLinesOfTheWholeText) {
    // The pieces include ideographs, punctuation that may not start or end a line, blanks, line
    // breaks, a word longer than every width tried, and multi-byte pieces. Random cuts can split a
    // multi-byte piece and leave malformed bytes behind.
    const std::vector<std::string> pieces = {
        "好",    "会议室",   "，",      "。",
        "（",    "）",       "；",      " ",
        "  ",    "desk",     "booking", "\n",
        "12.5%", "“",        "”",       "supercalifragilisticexpialidocious",
        "é",     "e\xcc\x81"};
    const auto& measurer = TextMeasurer::current();
    // Width 3 is narrower than "desk", so words are often cut between characters as well.
    for (int width : {3, 7, 12}) {
        SCOPED_TRACE("width " + std::to_string(width));
        // Each width gets its own seed, yet every run replays the same edits, so a failure
        // reported with its step number can be repeated.
        std::mt19937 random(20240611u + static_cast<unsigned>(width));
        WrappedText wrapped;
        std::string text;
        for (int step = 0; step < 600; ++step) {
            size_t before = text.size();
            // Values 0 to 6 append a piece, about 7 steps in 10. Values 7 to 9 cut up to 11 bytes
            // from the end.
            int action = static_cast<int>(random() % 10);
            if (action < 7) {
                text += pieces[random() % pieces.size()];
            } else {
                // The cut is capped at the text's size, so resize never gets a size below zero.
                size_t cut = std::min<size_t>(text.size(), random() % 12);
                text.resize(text.size() - cut);
            }
            // Gives the first byte that may have changed. After an append that is the old size.
            // After a cut it is the new size: a 10-byte text cut by 4 gives 6.
            wrapped.changedFrom(std::min(before, text.size()));
            // Now and then the lines are read after several edits, as a frame is drawn.
            if (random() % 3 != 0) continue;
            const auto& kept = wrapped.lines(text, kFont, characters(width));
            auto anew = measurer.wrap(text, kFont, characters(width));
            // Counts the leading lines the two wraps share. If that count falls short of
            // anew.size(), the message shows the first differing line of each.
            size_t differ = 0;
            while (differ < kept.size() && differ < anew.size() && kept[differ] == anew[differ]) {
                ++differ;
            }
            ASSERT_EQ(differ, anew.size())
                << "after step " << step << ", line " << differ << " of " << anew.size() << ": "
                << (differ < kept.size() ? text.substr(kept[differ].start, kept[differ].length)
                                         : "(none)")
                << " | "
                << (differ < anew.size() ? text.substr(anew[differ].start, anew[differ].length)
                                         : "(none)")
                << " near \"" << text.substr(anew[std::max<size_t>(differ, 2) - 2].start, 40)
                << "\"";
            // The prefix check alone would pass if kept had extra lines after the shared ones;
            // this check catches that.
            ASSERT_EQ(kept.size(), anew.size()) << "after step " << step;
        }
    }
}
