/*
 * Checks a multi-line text view: keys append at the end, return inserts a line break, and the
 * delegate is asked about each committed change and told after each accepted one. The fixture sets
 * a 20 pt font on a 110 x 76 view. With 10 pt characters and the view's insets, that gives 10
 * characters a line and three lines in sight. The wraps, caret positions and marked-text underline
 * in later tests follow from those numbers. A text field beside the view lets focus move between
 * two kinds of responder.
 */
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/FirstResponder.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// Records what the text view asks and tells; refuses what the test says.
struct RecordingDelegate : TextViewDelegate, ScopedDelegate {
    std::vector<std::string> calls;
    std::vector<TextRange> ranges;
    // Any replacement found inside this string is refused. Deletions, whose replacement is empty,
    // always pass.
    std::string refused;  // replacements refused
    bool allowEnd = true;

    bool shouldBeginEditing(TextView&) override {
        calls.push_back("shouldBegin");
        return true;
    }
    void didBeginEditing(TextView&) override { calls.push_back("didBegin"); }
    bool shouldEndEditing(TextView&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void didEndEditing(TextView&) override { calls.push_back("didEnd"); }
    bool shouldChangeTextInRange(TextView&, TextRange range, const std::string& text) override {
        ranges.push_back(range);
        // Searching for an empty string succeeds at 0 in any string, so without the empty check
        // every deletion would be refused.
        return refused.find(text) == std::string::npos || text.empty();
    }
    // Recorded with the text as it stands after the accepted change.
    void didChange(TextView& view) override { calls.push_back("didChange " + view.text()); }
};

}  // namespace

class TextViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        // 10 pt characters at 20 pt: 10 characters a line within the insets.
        view = add<TextView>(root, {10, 10, 110, 76}, "opinion");
        view->setFont(Font::system(20));
        view->setDelegate(&delegate);
        field = add<TextField>(root, {10, 200, 200, 40}, "field");
    }
    void TearDown() override {
        view->setDelegate(nullptr);
        ControlsTest::TearDown();
    }
    ViewPtr root;
    TextViewPtr view;
    TextFieldPtr field;
    RecordingDelegate delegate;
};

TEST_F(TextViewTest, KeysTypeAtTheEndAndReturnBreaksTheLine) {
    EXPECT_FALSE(view->isEditing());
    // The return value counts the characters accepted, one key press each.
    EXPECT_EQ(view->typeText("好a"), 2u);
    EXPECT_TRUE(view->isFirstResponder()) << "typing focuses it";
    view->pressReturn();
    delegate.refused = "x";
    // The refused x is asked at 4, and then c is asked at the same place. Two of the three are
    // typed.
    EXPECT_EQ(view->typeText("bxc"), 2u);
    EXPECT_TRUE(view->deleteBackward());
    EXPECT_EQ(view->text(), "好a\nb");
    EXPECT_EQ(delegate.ranges,
              (std::vector<TextRange>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 0}, {4, 1}}));
    // There is no didChange for the refused letter. The deletion reports the text after it.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"shouldBegin", "didBegin", "didChange 好", "didChange 好a",
                                        "didChange 好a\n", "didChange 好a\nb", "didChange 好a\nbc",
                                        "didChange 好a\nb"}));
    delegate.calls.clear();
    view->setText("set by code");
    EXPECT_TRUE(delegate.calls.empty()) << "code sets the text without telling";
}

TEST_F(TextViewTest, TheKeyboardMovesBetweenAFieldAndATextView) {
    // A tap on the view's centre focuses it, as a touch would.
    TouchSimulation::tap(root, view->center());
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(FirstResponder::current(), view);
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"shouldBegin", "didBegin", "shouldEnd", "didEnd"}));

    EXPECT_TRUE(view->becomeFirstResponder());
    delegate.allowEnd = false;
    EXPECT_FALSE(field->becomeFirstResponder()) << "the view may keep the keyboard";
    EXPECT_TRUE(view->isEditing());
    delegate.allowEnd = true;
    EXPECT_TRUE(view->resignFirstResponder());

    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
    EXPECT_FALSE(view->insertText("a"));
    // A view that cannot be edited is described as taking no tap.
    EXPECT_EQ(view->describe().tap, ViewDescription::Tap::TakesNone);
}

TEST_F(TextViewTest, LinesWrapWithinTheInsetsAndTheEndShowsWhileEditing) {
    // 100 pt of width within the 5 pt insets, three 20 pt lines within the 8 pt insets.
    EXPECT_EQ(view->textRect(), Rect(5, 8, 100, 60));
    // This text has 32 characters: three full lines of 10 and a last line of 2, one line more than
    // the three that fit.
    view->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二");
    EXPECT_EQ(view->lines(),
              (std::vector<std::string>{"一二三四五六七八九十", "一二三四五六七八九十",
                                        "一二三四五六七八九十", "一二"}));
    EXPECT_EQ(view->visibleLines().front(), "一二三四五六七八九十");
    EXPECT_EQ(view->visibleLines().size(), 3u);
    // Editing brings the cursor's line, the fourth, into sight while still showing three lines.
    view->becomeFirstResponder();
    EXPECT_EQ(view->visibleLines().back(), "一二") << "the cursor's line shows";
    EXPECT_EQ(view->visibleLines().size(), 3u);

    view->setText("a\nb");
    auto description = view->describe();
    EXPECT_EQ(description.kind, ViewKind::Field);
    // The line break is read as a space.
    EXPECT_EQ(description.text, "a b");
    EXPECT_EQ(description.inside, ViewDescription::Inside::Walk) << "a placeholder on it is read";
}

TEST_F(TextViewTest, MarkedTextWrapsWithTheTextUnderlinedAndIsReplacedWhenCommitted) {
    view->typeText("一二三四五六七八");
    delegate.calls.clear();
    delegate.ranges.clear();
    ASSERT_TRUE(view->setMarkedText("nihao"));
    EXPECT_EQ(view->text(), "一二三四五六七八");
    EXPECT_EQ(view->lines(), (std::vector<std::string>{"一二三四五六七八", "nihao"}))
        << "the letters are one word: it goes to the next line whole";
    auto lines = view->linesInSight();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].markedRight, lines[0].markedLeft) << "nothing marked on the first line";
    // The second line starts at the 5 pt side inset, and 8 pt top inset plus one 20 pt line gives
    // y 28.
    EXPECT_EQ(lines[1].origin, Point(5, 28));
    EXPECT_EQ(lines[1].markedLeft, 5);
    EXPECT_EQ(lines[1].markedRight, 55) << "the five letters are underlined";
    // x 55 is where the five 10 pt letters end, and the caret stands 2 pt below its line's top.
    EXPECT_EQ(view->caretRect(), Rect(55, 30, 2, 16)) << "the cursor follows the letters";
    EXPECT_TRUE(delegate.ranges.empty()) << "nothing is asked before the text is committed";
    // Setting the composition tells the delegate, with the committed text unchanged.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"didChange 一二三四五六七八"}))
        << "a placeholder laid on the view hears of the letters";

    EXPECT_EQ(view->typeText("你好"), 2u);
    EXPECT_EQ(view->markedText(), "");
    EXPECT_EQ(view->lines(), (std::vector<std::string>{"一二三四五六七八你好"}));
    // The two committed characters are asked at the end of the eight before them, then of the
    // nine.
    EXPECT_EQ(delegate.ranges, (std::vector<TextRange>{{8, 0}, {9, 0}}));

    view->setMarkedText("a");
    EXPECT_EQ(view->describe().text, "一二三四五六七八你好 (composing \"a\")");
    // While a composition exists, delete acts on it, not on the text.
    EXPECT_TRUE(view->deleteBackward());
    EXPECT_EQ(view->markedText(), "");
    EXPECT_EQ(view->text(), "一二三四五六七八你好")
        << "the delete key emptied the composition only";
    view->setMarkedText("ok");
    view->pressReturn();
    EXPECT_EQ(view->text(), "一二三四五六七八你好ok") << "return takes the letters as they stand";
    view->setMarkedText("zai");
    view->resignFirstResponder();
    EXPECT_EQ(view->markedText(), "") << "editing that ends drops the composition";
    // The 12 committed characters wrap into a full line of 10 and the two letters.
    EXPECT_EQ(view->lines().back(), "ok");
}

TEST_F(TextViewTest, TheCursorStandsAfterTheLastCharacterOnItsOwnLine) {
    view->becomeFirstResponder();
    EXPECT_EQ(view->caretRect(), Rect(5, 10, 2, 16)) << "an empty text: the first line";
    view->typeText("abc");
    // Three 10 pt letters after the 5 pt inset put the caret at 35.
    EXPECT_EQ(view->caretRect(), Rect(35, 10, 2, 16));
    view->pressReturn();
    // y 30 is the same 2 pt below the second line's top at 28.
    EXPECT_EQ(view->caretRect(), Rect(5, 30, 2, 16)) << "a line break: the start of the next line";
    view->setTextAlignment(TextAlignment::Center);
    // Half of the 100 pt width past the 5 pt inset gives 55.
    EXPECT_EQ(view->caretRect(), Rect(55, 30, 2, 16)) << "centred, as the empty line is";
    view->resignFirstResponder();
    EXPECT_EQ(view->caretRect(), Rect()) << "no cursor unless editing";
}

// Typing into a long text wraps again only its end: the lines stay those of the whole text.
TEST_F(TextViewTest, LinesFollowEveryKeyPressOfALongText) {
    std::string typed;
    // This text has 30 characters with a full-width comma in every seventh place, so punctuation
    // is mixed into the run.
    for (int i = 0; i < 30; ++i) typed += i % 7 == 6 ? "，" : "字";
    view->typeText(typed);
    // The view's lines must equal the measurer's wrap of the whole text at the 100 pt width within
    // the insets.
    EXPECT_EQ(view->lines(), TextMeasurer::current().lines(view->text(), view->font(), 100));
    for (int i = 0; i < 5; ++i) view->deleteBackward();
    EXPECT_EQ(view->lines(), TextMeasurer::current().lines(view->text(), view->font(), 100));
    // A 60 pt wide view leaves 50 pt within the 5 pt side insets.
    view->setFrame({10, 10, 60, 76});
    EXPECT_EQ(view->lines(), TextMeasurer::current().lines(view->text(), view->font(), 50))
        << "another width wraps it all again";
}
