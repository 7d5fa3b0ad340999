/*
 * Tests the keyboard the window shows while a text view is first responder. The fixture shows a
 * navigation controller holding one screen with a text field and a text view. Tests hand first
 * responder between them and check when the keyboard shows, its frame and its height at each
 * width, that it takes the touches over it, and that it follows a field into and out of the window
 * as screens are pushed.
 */
#include <memory>

#include "ControllersTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

using namespace ui;

// The window draws the phone's keyboard while one of its views edits text, so that screens
// which move their fields up out of its way show why.
class KeyboardTest : public ControllersTest {
protected:
    void SetUp() override {
        ControllersTest::SetUp();
        screen = std::make_shared<ViewController>();
        navigation = NavigationController::make(screen);
        window = show(navigation);
        field = add<TextField>(screen->view(), {20, 100, 200, 40}, "field");
        text = add<TextView>(screen->view(), {20, 160, 200, 100}, "text");
    }
    std::shared_ptr<ViewController> screen;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<Window> window;
    TextFieldPtr field;
    TextViewPtr text;
};

TEST_F(KeyboardTest, ItShowsAlongTheBottomWhileAFieldEdits) {
    EXPECT_FALSE(window->isKeyboardShown());
    EXPECT_EQ(window->keyboardFrame(), Rect());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(window->isKeyboardShown());
    // The keyboard sits 216 high at the bottom: y = 568 − 216 = 352, across the full 320 width.
    EXPECT_EQ(window->keyboardFrame(), Rect(0, 568 - 216, 320, 216));
    // Moving first responder between views keeps the keyboard up; it goes only when the last
    // editor resigns.
    ASSERT_TRUE(text->becomeFirstResponder()) << "the keyboard moves to the text view";
    EXPECT_TRUE(window->isKeyboardShown());
    ASSERT_TRUE(text->resignFirstResponder());
    EXPECT_FALSE(window->isKeyboardShown()) << "editing ended";
}

TEST_F(KeyboardTest, ItHasThePhoneKeyboardsHeightAtEachWidth) {
    // Widths 320 and 375 both take 216 points; width 414 takes 226.
    EXPECT_EQ(Window::keyboardHeight(320), 216);
    EXPECT_EQ(Window::keyboardHeight(375), 216);
    EXPECT_EQ(Window::keyboardHeight(414), 226);
    // The keyboard frame follows the window's new size: y = 896 − 226 = 670, width 414.
    window->setFrame({0, 0, 414, 896});
    field->becomeFirstResponder();
    EXPECT_EQ(window->keyboardFrame(), Rect(0, 896 - 226, 414, 226));
}

TEST_F(KeyboardTest, ItTakesTheTouchesThatLandOnIt) {
    auto below = add<TextField>(screen->view(), {20, 420, 200, 40}, "below");
    // The point inside the field is converted out of it, so that it can be passed to
    // window->hitTest.
    Point onIt = below->convertToView({100, 20}, nullptr);
    EXPECT_EQ(window->hitTest(onIt), below);
    field->becomeFirstResponder();
    auto hit = window->hitTest(onIt);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->typeName(), "Keyboard");
    // The tap lands on the keyboard, so below never takes first responder and field keeps it.
    window->tap(onIt);
    EXPECT_TRUE(field->isFirstResponder()) << "a tap on the keyboard reaches no field under it";
    EXPECT_EQ(hit->describe().kind, ViewKind::None) << "it reads as nothing";
}

TEST_F(KeyboardTest, AFieldThatTookTheKeyboardBeforeItWasShownShowsItOnArrival) {
    auto next = std::make_shared<ViewController>();
    auto early = add<TextField>(next->view(), {20, 100, 200, 40}, "early");
    // becomeFirstResponder succeeds while the screen is off the window, but the keyboard waits
    // until the push brings the field in.
    ASSERT_TRUE(early->becomeFirstResponder()) << "as a screen does when it loads";
    EXPECT_FALSE(window->isKeyboardShown());
    navigation->pushViewController(next, false);
    EXPECT_TRUE(window->isKeyboardShown());
}

TEST_F(KeyboardTest, EditingEndsWhenTheScreenLeavesAndTheKeyboardGoesWithIt) {
    field->becomeFirstResponder();
    // The push takes the first screen's view out of the window, which ends the field's editing and
    // removes the keyboard.
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(field->isEditing()) << "a field that left the window takes no keys";
    EXPECT_FALSE(window->isKeyboardShown());

    auto other = Window::make();
    auto detached = View::make(Rect(0, 0, 320, 480));
    auto loose = add<TextField>(detached, {0, 0, 100, 40});
    loose->becomeFirstResponder();
    EXPECT_FALSE(window->isKeyboardShown()) << "a field in no window shows no keyboard";
    // detached has no superview, so removing it changes nothing and loose keeps editing.
    detached->removeFromSuperview();
    EXPECT_TRUE(loose->isEditing()) << "nothing left a window";
}
