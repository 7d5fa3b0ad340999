/*
 * Drives a text field through a scripted delegate to check which key presses, focus changes and
 * return presses get through, and how the field places its text, caret, clear button, placeholder
 * and secure dots. SetUp puts two fields on one root and gives the delegate only to the first. The
 * delegate's calls and ranges therefore record the first field alone, while the second field
 * serves as a place for focus to move to. The delegate sees ranges in characters, not bytes.
 * Composed (marked) text stays outside the field's text until it is committed, and the delegate is
 * asked only about what is committed.
 */
#include <algorithm>
#include <functional>

#include "ControlsTestSupport.h"
#include "ui/TextField.h"
#include "ui/TouchSimulation.h"
#include "ui/Utf8.h"

using namespace ui;

namespace {

// A delegate whose answers the test sets, recording what it was asked.
struct ScriptedDelegate : TextFieldDelegate, ScopedDelegate {
    // Called for each proposed change with the field's current text. If left empty, every change
    // is allowed.
    std::function<bool(const std::string& text, TextRange, const std::string&)> allowChange;
    bool allowBegin = true;
    bool allowEnd = true;
    bool resignOnReturn = false;
    // Holds the begin, end and return questions and notices in the order they came. Change
    // questions go to ranges instead.
    std::vector<std::string> calls;
    // Holds every range the field asked about, allowed or not, so a test can count refused presses
    // too.
    std::vector<TextRange> ranges;

    bool shouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void didBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool shouldEndEditing(TextField&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void didEndEditing(TextField&) override { calls.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(TextField& field, TextRange range,
                                       const std::string& replacement) override {
        ranges.push_back(range);
        // An empty function means there is no rule, so the change is accepted.
        return !allowChange || allowChange(field.text(), range, replacement);
    }
    bool shouldReturn(TextField& field) override {
        calls.push_back("shouldReturn");
        // Only resigning here gives up the keyboard. Returning true alone leaves the field
        // focused.
        if (resignOnReturn) field.resignFirstResponder();
        return true;
    }
};

bool digitsOnly(const std::string&, TextRange, const std::string& replacement) {
    // An empty replacement (a deletion) contains no non-digit, so it passes.
    return replacement.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

class TextFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        field = add<TextField>(root, {20, 40, 280, 40}, "field");
        other = add<TextField>(root, {20, 100, 280, 40}, "other");
        // Only the first field reports to the delegate, so its recordings never mix in the second
        // field.
        field->setDelegate(&delegate);
    }
    void TearDown() override {
        // Detached first so the field keeps no pointer to the fixture's delegate once the test
        // ends.
        field->setDelegate(nullptr);
        ControlsTest::TearDown();
    }
    ViewPtr root;
    TextFieldPtr field, other;
    ScriptedDelegate delegate;
};

TEST_F(TextFieldTest, DelegateDecidesEachKeyPress) {
    struct Case {
        std::string name;
        std::function<bool(const std::string&, TextRange, const std::string&)> rule;
        std::string typed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no rule", nullptr, "ab1", "ab1"},
        {"digits only", digitsOnly, "1a2b3", "123"},
        {"at most 11 characters",
         [](const std::string& text, TextRange range, const std::string& r) {
             // Counts the characters after the change: the current length, minus those replaced,
             // plus those inserted. Typing 15 digits one at a time, the twelfth would give 11 - 0
             // + 1 = 12, so it and every later digit are refused and the first 11 stay.
             return Utf8::length(text) - range.length + Utf8::length(r) <= 11;
         },
         "138001380001234", "13800138000"},
        {"refuses everything", [](auto&, auto, auto&) { return false; }, "abc", ""},
        {"counts characters, not bytes",
         [](const std::string& text, TextRange, const std::string&) {
             // Checked before each character. Lengths 0 and 1 pass, so two characters go in. If
             // bytes were counted, the first multi-byte character alone would already stop the
             // second.
             return Utf8::length(text) < 2;
         },
         "你好世界", "你好"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting text from code asks nothing, so each case starts empty without touching the
        // recordings' meaning.
        field->setText("");
        delegate.allowChange = c.rule;
        field->typeText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(TextFieldTest, RangesAreInCharactersAtTheEnd) {
    field->insertText("你");
    field->insertText("ab");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "你a");
    // The two-letter insert is asked once, at character 1, after the single character before it.
    // The delete removes one character at index 2.
    EXPECT_EQ(delegate.ranges, (std::vector<TextRange>{{0, 0}, {1, 0}, {2, 1}}));
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
    // Deleting from an empty text fails without asking the delegate, so only five ranges were
    // recorded.
    EXPECT_FALSE(field->deleteBackward());
    EXPECT_EQ(delegate.ranges.size(), 5u);
}

TEST_F(TextFieldTest, EditingChangedOnlyForAcceptedChanges) {
    int changes = 0;
    field->addAction(ControlEvent::EditingChanged, [&](Control&) { ++changes; });
    delegate.allowChange = digitsOnly;
    field->typeText("1x2");
    // All three presses were asked about, but the refused letter sent no event.
    EXPECT_EQ(changes, 2);
    field->setText("99");  // code sets text without asking or notifying
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(delegate.ranges.size(), 3u);
}

TEST_F(TextFieldTest, SecureEntryShowsOneDotPerCharacter) {
    struct Case {
        std::string text, placeholder;
        bool secure;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"abc", "password", true, "•••"},
        {"密码1", "password", true, "•••"},
        {"abc", "password", false, "abc"},
        {"", "password", true, "password"},
    };
    for (const auto& c : cases) {
        field->setText(c.text);
        field->setPlaceholder(c.placeholder);
        field->setSecureTextEntry(c.secure);
        EXPECT_EQ(field->displayText(), c.shown);
        // The placeholder shows exactly when the text is empty, whatever the secure setting.
        EXPECT_EQ(field->isShowingPlaceholder(), c.text.empty());
        EXPECT_EQ(field->text(), c.text);  // the real text stays readable to the screen
    }
}

TEST_F(TextFieldTest, TapMakesTheFieldFirstResponderAndMovesBetweenFields) {
    EXPECT_TRUE(TouchSimulation::tapView(field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(FirstResponder::current(), field);
    EXPECT_TRUE(TouchSimulation::tapView(other));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
    // The second field has no delegate. These four calls are therefore the first field beginning
    // on its tap and then ending when the second tap moves focus.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"shouldBegin", "didBegin", "shouldEnd", "didEnd"}));
}

TEST_F(TextFieldTest, DelegateMayRefuseToBeginOrToEnd) {
    delegate.allowBegin = false;
    TouchSimulation::tapView(field);
    EXPECT_FALSE(field->isFirstResponder());
    // Typing tries to focus the field first. Since focusing is refused, nothing is inserted.
    EXPECT_FALSE(field->insertText("a"));
    EXPECT_EQ(field->text(), "");

    delegate.allowBegin = true;
    delegate.allowEnd = false;
    EXPECT_TRUE(field->becomeFirstResponder());
    // The focused field's delegate refuses to end, so the other field cannot take over and focus
    // stays put.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    delegate.allowEnd = true;
    EXPECT_TRUE(other->becomeFirstResponder());
}

TEST_F(TextFieldTest, DisabledFieldTakesNoKeyboard) {
    field->setEnabled(false);
    TouchSimulation::tapView(field);
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->insertText("a"));
    // A disabled field is turned away before shouldBegin is ever asked.
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(TextFieldTest, ReturnKeyAsksTheDelegateWhichMayResign) {
    field->becomeFirstResponder();
    // The delegate agrees to the return but does not resign.
    field->pressReturn();
    EXPECT_TRUE(field->isFirstResponder());  // agreeing alone does not hide the keyboard
    delegate.resignOnReturn = true;
    field->pressReturn();
    EXPECT_FALSE(field->isFirstResponder());
    // Resigning from within shouldReturn goes through the full end of editing, so the last call is
    // didEnd.
    EXPECT_EQ(delegate.calls.back(), "didEnd");
}

TEST_F(TextFieldTest, EditingEventsAreSent) {
    std::vector<ControlEvent> events;
    for (auto e : {ControlEvent::EditingDidBegin, ControlEvent::EditingDidEnd}) {
        // Each action captures its own event, so the vector keeps the order the events were sent.
        other->addAction(e, [&events, e](Control&) { events.push_back(e); });
    }
    other->insertText("x");  // typing focuses the field first
    other->resignFirstResponder();
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::EditingDidBegin,
                                                 ControlEvent::EditingDidEnd}));
}

TEST_F(TextFieldTest, FieldLeavingItsSuperviewGivesUpTheKeyboard) {
    field->becomeFirstResponder();
    // Removal resigns the field by the same path as a normal end of editing, delegate notice
    // included.
    field->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(FirstResponder::current(), nullptr);
    EXPECT_EQ(delegate.calls.back(), "didEnd");
}

TEST_F(TextFieldTest, DestroyedFieldLeavesNoDanglingResponder) {
    other->becomeFirstResponder();
    other->removeFromSuperview();
    // Drops the test's last reference after removal. The shared responder must not still point at
    // the field.
    other.reset();
    EXPECT_EQ(FirstResponder::current(), nullptr);
    // Nothing stale blocks a new first responder.
    EXPECT_TRUE(field->becomeFirstResponder());
}

TEST_F(TextFieldTest, ClearButtonEmptiesTheText) {
    field->setClearButtonMode(ViewMode::WhileEditing);
    field->setText("abc");
    // The mode is WhileEditing, so text alone does not show the button.
    EXPECT_FALSE(field->isClearButtonShown());
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isClearButtonShown());
    // The field spans x 20 to 300 and y 40 to 80 in root coordinates. This tap lands 10 pt inside
    // its right edge, where the clear button sits.
    TouchSimulation::tap(root, {290, 60});
    EXPECT_EQ(field->text(), "");
    // With the text empty, the text rect is back to the full 280 pt width, keeping no room for the
    // button.
    EXPECT_EQ(field->textRect().width(), 280);
}

TEST_F(TextFieldTest, ACharacterCompletedByALaterKeyPressCountsOnce) {
    field->insertText("\xE4");
    field->insertText("\xBD\xA0");  // completes "你"
    field->insertText("a");
    field->deleteBackward();
    field->deleteBackward();
    // The lone first byte counts as one character, so the second press is asked at 1. Once
    // completed, the text is still one character long, so "a" is also asked at 1. The deletes then
    // take "a" at 1 and the completed character at 0.
    EXPECT_EQ(delegate.ranges, (std::vector<TextRange>{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(field->text(), "");
}

// Pinyin being composed shows after the text and is no part of it: the delegate, which may
// allow only some characters, is asked about what is committed, never about the letters.
TEST_F(TextFieldTest, MarkedTextShowsAfterTheTextUntilTheChosenCharactersAreTyped) {
    field->setPlaceholder("姓名");
    int changes = 0;
    field->addAction(ControlEvent::EditingChanged, [&changes](Control&) { ++changes; });
    // Refuses any change containing a lowercase letter, so committing composed letters as typed is
    // refused.
    delegate.allowChange = [](const std::string&, TextRange, const std::string& replacement) {
        return replacement.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    };
    EXPECT_TRUE(field->setMarkedText("ni")) << "composing focuses the field";
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(field->isShowingPlaceholder()) << "the letters show instead of the placeholder";
    EXPECT_EQ(field->displayText(), "");
    EXPECT_EQ(field->displayMarkedText(), "ni");
    EXPECT_TRUE(field->setMarkedText("nih"));
    EXPECT_TRUE(field->deleteBackward()) << "the delete key takes a letter of the composition";
    EXPECT_EQ(field->markedText(), "ni");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(delegate.ranges.empty()) << "nothing committed, nothing asked";

    EXPECT_EQ(field->typeText("你"), 1u);
    EXPECT_EQ(field->text(), "你");
    EXPECT_EQ(field->markedText(), "") << "the chosen character takes the letters' place";
    EXPECT_EQ(delegate.ranges, (std::vector<TextRange>{{0, 0}}));
    // The four changes are the two compositions, the deleted letter and the committed character.
    EXPECT_EQ(changes, 4) << "each change of what shows, as the phone tells";

    field->setMarkedText("hao");
    EXPECT_EQ(field->describe().text, "姓名: 你 (composing \"hao\")");
    // Return first commits the composition as typed, and the delegate's no-lowercase rule refuses
    // that commit.
    field->pressReturn();
    EXPECT_EQ(field->text(), "你") << "the delegate refuses the letters as typed";
    EXPECT_EQ(field->markedText(), "");
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "shouldReturn"), 0)
        << "the return key only ended the composition";

    field->setMarkedText("hao");
    field->resignFirstResponder();
    EXPECT_EQ(field->markedText(), "") << "editing that ends drops the composition";
    EXPECT_EQ(field->text(), "你");
}

TEST_F(TextFieldTest, SecureEntryShowsMarkedTextAsDots) {
    field->setSecureTextEntry(true);
    field->typeText("ab");
    field->setMarkedText("cd");
    EXPECT_EQ(field->displayText(), "\u2022\u2022");
    EXPECT_EQ(field->displayMarkedText(), "\u2022\u2022");
    // The composed letters must not appear in the description either.
    EXPECT_EQ(field->describe().text.find("cd"), std::string::npos);
}

TEST_F(TextFieldTest, TheTextKeepsClearOfTheFieldsOwnBorder) {
    // The field is (20, 40, 280 x 40); 10 pt a character at 20 pt (the fixed measurer).
    struct Case {
        std::string name;
        std::function<void(TextField&)> look;
        // The expected distance between the text rect and each side of the box.
        double left, right;  // the text's room from each side
    };
    const std::vector<Case> cases = {
        {"no border: flush", [](TextField&) {}, 0, 0},
        {"a border drawn on the field", [](TextField& f) { f.setBorder(1, Color::black()); }, 6, 6},
        {"a thick one", [](TextField& f) { f.setBorder(3, Color::black()); }, 8, 8},
        {"a border style", [](TextField& f) { f.setBorderStyle(TextBorderStyle::RoundedRect); }, 7,
         7},
        {"a clear button wider than the padding",
         [](TextField& f) {
             f.setBorder(1, Color::black());
             f.setClearButtonMode(ViewMode::Always);
             f.setText("x");
         },
         6, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh 200 x 30 box per case, so one case's border or button does not carry into the
        // next.
        auto box = add<TextField>(makeRoot(), {0, 0, 200, 30});
        c.look(*box);
        // In both plain bordered cases, the expected inset is the border width plus 5: 1 + 5 = 6
        // and 3 + 5 = 8.
        EXPECT_EQ(box->textRect(), Rect(c.left, 0, 200 - c.left - c.right, 30));
    }
}

TEST_F(TextFieldTest, RightAlignedTextEndsInsideTheBorderWithRoomForTheCaret) {
    field->setBorder(1, Color::black());
    field->setTextAlignment(TextAlignment::Right);
    field->setFont(Font::system(20));
    field->setPlaceholder("请输入手机号码");
    Rect rect = field->textRect();
    // The field is 280 wide with a one-point border. Six points on each side leave 268, so the
    // room ends at x 274.
    ASSERT_EQ(rect, Rect(6, 0, 268, 40));

    // Not editing: the placeholder ends where the room ends.
    auto resting = field->placeText(70);
    // Right aligned, a 70 pt placeholder starts at 274 - 70 = 204.
    EXPECT_EQ(resting.x, 274 - 70);
    // Editing: the caret stands after it, still inside the room.
    field->becomeFirstResponder();
    auto empty = field->placeText(70);
    // While editing, the caret's width is kept free at the right, so the placeholder shifts left
    // by that width.
    EXPECT_EQ(empty.x + 70, 274 - TextField::kCaretWidth);
    EXPECT_EQ(empty.caretX, 274 - TextField::kCaretWidth);
    field->setText("13800000000");
    auto typed = field->placeText(110);
    // The caret stands directly after the typed text.
    EXPECT_EQ(typed.caretX, typed.x + 110);
    EXPECT_LE(typed.caretX + TextField::kCaretWidth, rect.maxX());
    // Too long for the field: its end shows, the caret after it.
    auto longer = field->placeText(400);
    EXPECT_EQ(longer.caretX, 274 - TextField::kCaretWidth);
    // A 400 pt text starts left of the room and is cut off on that side, so its end stays next to
    // the caret.
    EXPECT_EQ(longer.x + 400, longer.caretX);
}

TEST_F(TextFieldTest, APlaceholderHasAFontOfItsOwn) {
    field->setFont(Font::system(17));
    field->setPlaceholder("邮箱");
    EXPECT_EQ(field->placeholderFont(), Font::system(17));  // the text's until set
    field->setPlaceholderFont(Font::bold(14));
    // With the text empty, the placeholder shows, so its own font is the one displayed.
    EXPECT_EQ(field->displayFont(), Font::bold(14));
    field->setText("a@b.cn");
    // Once there is text, the text's own font is displayed.
    EXPECT_EQ(field->displayFont(), Font::system(17));
}
