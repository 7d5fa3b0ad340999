/*
 * Drives a sign-in screen built in code through UiDriver, which reads, finds, taps and types into
 * the views of the key window as a test user would. The fixture makes a fresh screen for each test
 * and wraps it in a navigation controller on a key, visible window. Tests then either query the
 * driver or change the screen directly and query again. Every failing driver call returns an error
 * whose reason text the tests search by substring. The last test adds a control of its own, which
 * the driver handles only through what the control's describe() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlatformStateGuard.h"
#include "driver/UiDriver.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

using namespace ui;
using driver::UiDriver;

namespace {

// A sign-in screen built in code: captions, two fields, a button, a hidden error label and a
// table of sites.
class SignInScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // City and site pairs, one per row; numberOfRows reads the vector's size, so a test can append
    // pairs and call reloadData to lengthen the table.
    std::vector<std::pair<std::string, std::string>> sites{{"上海", "静安中心"},
                                                           {"北京", "国贸中心"}};
    // Bumped by the button's TouchUpInside action, so tests read it to learn whether a tap really
    // reached the button.
    int logins = 0;
    // Every index path handed to didSelectRow, in the order the selections happened.
    std::vector<IndexPath> chosen;
    std::shared_ptr<Button> button;
    std::shared_ptr<TableView> table;

    int numberOfRows(TableView&, int) override { return static_cast<int>(sites.size()); }
    // Reuses a cell with the "site" identifier when the table has one, otherwise makes a Value1
    // cell; the city goes in the main label and the site in the detail label, which the driver
    // prints as "[row] 上海 | 静安中心".
    std::shared_ptr<TableViewCell> cellForRow(TableView& t, IndexPath p) override {
        auto cell = t.dequeueReusableCell("site");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "site");
        cell->textLabel()->setText(sites[static_cast<size_t>(p.row)].first);
        cell->detailTextLabel()->setText(sites[static_cast<size_t>(p.row)].second);
        return cell;
    }
    void didSelectRow(TableView&, IndexPath p) override { chosen.push_back(p); }

    // The table was given this object as a raw pointer, so both links are cleared here; a table
    // that outlives the screen then cannot call back into a destroyed object.
    ~SignInScreen() override {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }

protected:
    // Each caption shares its y with the field beside it (20 and 60), so reading order pairs them.
    // The error label is hidden and the table starts at y 190 with a height of 220, which leaves
    // room for only a few rows.
    void loadView() override {
        auto root = View::make(Rect(0, 0, 320, 504));
        // Captions get no name, so the driver can reach them only by their text.
        auto caption = [&](const std::string& text, double y) {
            auto label = std::make_shared<Label>(Rect(20, y, 60, 30));
            label->setText(text);
            root->addSubview(label);
        };
        auto field = [&](const std::string& name, const std::string& placeholder, double y) {
            auto f = std::make_shared<TextField>(Rect(90, y, 200, 30));
            f->setName(name);
            f->setPlaceholder(placeholder);
            root->addSubview(f);
            return f;
        };
        caption("账号", 20);
        field("textfieldUser", "手机/邮箱", 20);
        caption("密码", 60);
        // Secure entry makes the field's typed text show as one dot per character in screenAsText.
        field("textfieldPassword", "密码", 60)->setSecureTextEntry(true);
        button = std::make_shared<Button>(Rect(20, 110, 280, 44));
        button->setName("buttonLogin");
        button->setTitle("登录");
        button->addAction(ControlEvent::TouchUpInside, [this](Control&) { ++logins; });
        root->addSubview(button);
        auto error = std::make_shared<Label>(Rect(20, 160, 280, 20));
        error->setName("labelError");
        error->setText("密码错误");
        // Hidden, so screenAsText leaves it out, find reports it as hidden and findText does not
        // match it.
        error->setHidden(true);
        root->addSubview(error);
        table = std::make_shared<TableView>(Rect(0, 190, 320, 220));
        table->setName("tableSites");
        table->setDataSource(this);
        table->setDelegate(this);
        root->addSubview(table);
        setView(root);
    }
};

}  // namespace

class UiDriverTest : public ::testing::Test {
protected:
    // The text measurer is installed before any view exists. The title "登录" matches the button's
    // title on purpose, so the text search must choose between them, and the right bar item "注册"
    // supplies the "[right]" part of the first line.
    void SetUp() override {
        TextMeasurer::setCurrent(std::make_shared<FixedTextMeasurer>());
        screen = std::make_shared<SignInScreen>();
        screen->setTitle("登录");
        screen->navigationItem().setRightBarButtonItem(BarButtonItem::make({.title = "注册"}));
        nav = NavigationController::make(screen);
        window = Window::make();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }

    PlatformStateGuard state;  // first made, last gone
    // Reads from state, which works only because state is declared first and members are
    // initialised in declaration order.
    std::shared_ptr<foundation::ManualClock> clock = state.clock();
    std::shared_ptr<SignInScreen> screen;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
    // Built in the fixture's constructor, before SetUp makes the window, so the window its calls
    // reach can only be the one made later.
    UiDriver ui;  // over the key window
};

// Rows run top to bottom with the navigation bar first. Each empty field shows its placeholder and
// a colon, and the hidden error label does not appear.
TEST_F(UiDriverTest, ScreenAsTextListsWhatIsVisibleInReadingOrder) {
    EXPECT_EQ(ui.screenAsText(),
              "[nav] 登录 [right] 注册\n"
              "[label] 账号\n"
              "[field] 手机/邮箱:\n"
              "[label] 密码\n"
              "[field] 密码:\n"
              "[button] 登录\n"
              "[row] 上海 | 静安中心\n"
              "[row] 北京 | 国贸中心\n");
}

// find gives the very button object the screen holds. A failed lookup explains itself: hidden, no
// such name, or (for findAs) the actual type of the view.
TEST_F(UiDriverTest, FindsByNameAndSaysWhyNot) {
    auto found = ui.find("buttonLogin");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.value(), screen->button);
    auto field = ui.findAs<TextField>("textfieldUser");
    ASSERT_TRUE(field);

    struct Case {
        std::string name, reason;
    };
    for (const auto& c : {Case{"labelError", "\"labelError\" is hidden"},
                          Case{"nothing", "no view named \"nothing\""}}) {
        auto missing = ui.find(c.name);
        ASSERT_FALSE(missing) << c.name;
        EXPECT_NE(missing.error().reason.find(c.reason), std::string::npos)
            << missing.error().reason;
    }
    auto wrongType = ui.findAs<Button>("textfieldUser");
    ASSERT_FALSE(wrongType);
    EXPECT_NE(wrongType.error().reason.find("TextField"), std::string::npos);

    // Views that share a name (a list's rows) are found in reading order, whatever order they
    // were added in.
    std::vector<std::shared_ptr<Label>> notes;
    // The label at y 450 is added first and the one at y 420 second; the higher one, notes.back(),
    // must come out of find.
    for (double y : {450.0, 420.0}) {
        notes.push_back(std::make_shared<Label>(Rect(20, y, 100, 20)));
        notes.back()->setName("labelNote");
        screen->view()->addSubview(notes.back());
    }
    auto first = ui.find("labelNote");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.value(), notes.back());
}

// "登录" is both the bar title and the button title, and only the button can be touched, so it wins.
// A row's detail text resolves to that row's cell, here section 0, row 1.
TEST_F(UiDriverTest, FindsByTextPreferringWhatCanBeTouched) {
    auto login = ui.findText("登录");
    ASSERT_TRUE(login);
    EXPECT_EQ(login.value(), screen->button) << "the button, not the bar's title";
    auto row = ui.findText("国贸中心");
    ASSERT_TRUE(row);
    EXPECT_EQ(row.value(), screen->table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(ui.findText("手机/邮箱")) << "a field by its placeholder";
    ASSERT_TRUE(ui.findText("注册")) << "a bar button";
    EXPECT_FALSE(ui.findText("密码错误")) << "hidden";
}

// A tap by name and a tap by text each reach the button once, giving 1 and then 2.
TEST_F(UiDriverTest, TapsGoThroughTheWindowAndNotThroughCovers) {
    ASSERT_TRUE(ui.tap("buttonLogin"));
    EXPECT_EQ(screen->logins, 1);
    ASSERT_TRUE(ui.tapText("登录"));
    EXPECT_EQ(screen->logins, 2);

    // The HUD placed over the screen's view takes the touch, so the button's count stays at 2 and
    // the reason names the cover's type.
    auto hud = ProgressHUD::show(screen->view());
    auto covered = ui.tap("buttonLogin");
    ASSERT_FALSE(covered);
    EXPECT_NE(covered.error().reason.find("covered by ProgressHUD"), std::string::npos)
        << covered.error().reason;
    EXPECT_EQ(screen->logins, 2);
    // The HUD goes away before the next case, so the disabled failure comes from the button itself
    // and not from the cover.
    hud->hide(false);

    screen->button->setEnabled(false);
    auto disabled = ui.tap("buttonLogin");
    ASSERT_FALSE(disabled);
    EXPECT_NE(disabled.error().reason.find("disabled"), std::string::npos);
}

// type returns the number of characters it entered ("abc123" gives 6), and the secure field shows
// those six characters as six dots.
TEST_F(UiDriverTest, TypingGoesThroughTheFieldAndSecureTextShowsAsDots) {
    auto typed = ui.type("textfieldPassword", "abc123");
    ASSERT_TRUE(typed) << typed.error().reason;
    EXPECT_EQ(typed.value(), 6u);
    ASSERT_TRUE(ui.type("textfieldUser", "li@example.com"));
    std::string text = ui.screenAsText();
    EXPECT_NE(text.find("[field] 密码: ••••••\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[field] 手机/邮箱: li@example.com\n"), std::string::npos) << text;
    // pressReturn succeeds only while some field holds first responder; resignCurrent takes that
    // away, so the second press fails.
    EXPECT_TRUE(ui.pressReturn());
    FirstResponder::resignCurrent();
    EXPECT_FALSE(ui.pressReturn()) << "no field has the keyboard";
}

// The tap makes the user field first responder, which setMarkedText needs. Composing text is shown
// apart from the value and disappears once typeKeys enters the chosen character.
TEST_F(UiDriverTest, WhatAnInputMethodComposesShowsUntilTheChosenCharactersAreTyped) {
    ASSERT_TRUE(ui.tap("textfieldUser"));
    ASSERT_TRUE(ui.setMarkedText("li"));
    std::string text = ui.screenAsText();
    EXPECT_NE(text.find("[field] 手机/邮箱: (composing \"li\")\n"), std::string::npos) << text;
    ASSERT_TRUE(ui.typeKeys("李"));
    text = ui.screenAsText();
    EXPECT_NE(text.find("[field] 手机/邮箱: 李\n"), std::string::npos) << text;
    FirstResponder::resignCurrent();
    EXPECT_FALSE(ui.setMarkedText("x")) << "no field has the keyboard";
}

TEST_F(UiDriverTest, SelectRowScrollsItIntoViewAndTapsIt) {
    // Two rows plus 98 makes 100, numbered 0 to 99. Row 60 lies far below a table 220 high, so
    // selectRow has to scroll before it can tap.
    for (int i = 0; i < 98; ++i) screen->sites.push_back({"城市" + std::to_string(i), "中心"});
    screen->table->reloadData();
    ASSERT_TRUE(ui.selectRow("tableSites", {0, 60}));
    EXPECT_EQ(screen->chosen, (std::vector<IndexPath>{{0, 60}}));
    // The cell for row 60 exists only because selectRow scrolled it into view.
    EXPECT_TRUE(screen->table->cellForRowAtIndexPath({0, 60}));

    // Row 100 is one past the last, and the reason gives the table's row count.
    auto beyond = ui.selectRow("tableSites", {0, 100});
    ASSERT_FALSE(beyond);
    EXPECT_NE(beyond.error().reason.find("has 100 row(s)"), std::string::npos)
        << beyond.error().reason;
}

TEST_F(UiDriverTest, AlertsAreReadAndAnswered) {
    std::vector<int> answers;
    // The cancel button is listed before the other buttons, so "确定" has index 1, which is what
    // onButton records.
    AlertView::make({.title = "提示",
                     .message = "是否确定登出",
                     .cancelButton = "取消",
                     .otherButtons = {"确定"},
                     .onButton = [&](AlertView&, int i) { answers.push_back(i); }})
        ->show();
    auto alert = ui.topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "确定"}));
    std::string text = ui.screenAsText();
    EXPECT_EQ(text.substr(text.rfind("[alert]")), "[alert] 提示 | 是否确定登出 | [取消] [确定]\n");

    // While the alert is up it covers the screen, so even a visible, enabled button cannot be
    // tapped.
    auto blocked = ui.tap("buttonLogin");
    ASSERT_FALSE(blocked) << "the alert covers the screen";

    auto wrong = ui.answerAlert("好");
    ASSERT_FALSE(wrong);
    // A wrong answer is refused with a reason that lists the buttons on offer.
    EXPECT_NE(wrong.error().reason.find("\"取消\", \"确定\""), std::string::npos);
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_FALSE(ui.topAlert());
    // Once answered the alert is gone, so a second answer finds nothing to answer.
    EXPECT_FALSE(ui.answerAlert("确定"));
}

// topScreen looks through a container controller into the navigation stack to its top. An animated
// push changes topScreen at once, but taps fail until settle lets the transition finish.
TEST_F(UiDriverTest, TopScreenFollowsContainersAndStacks) {
    // A container showing the stack, as the side-bar shell does.
    auto shell = std::make_shared<ViewController>();
    window->setRootViewController(shell);
    shell->showChild(nav, *shell->view(), shell->view()->bounds());
    EXPECT_EQ(ui.topScreen(), screen);

    auto next = std::make_shared<ViewController>();
    next->setTitle("注册");
    nav->pushViewController(next, true);
    EXPECT_EQ(ui.topScreen(), next);
    auto during = ui.tap("buttonLogin");
    ASSERT_FALSE(during) << "touches wait for the transition";
    ASSERT_TRUE(ui.settle());
    // After the push the bar shows the new title and a back button carrying the previous screen's
    // title.
    EXPECT_EQ(ui.screenAsText().substr(0, ui.screenAsText().find('\n')), "[nav] 注册 [back] 登录");
    ASSERT_TRUE(ui.goBack());
    ASSERT_TRUE(ui.settle());
    EXPECT_EQ(ui.topScreen(), screen);
    EXPECT_FALSE(ui.goBack()) << "the root has no back button";
}

// beginWork leaves one piece of work open, so settle with a limit of 0.1 gives up and counts it.
// endWork closes it before the asserts, so the later settle succeeds.
TEST_F(UiDriverTest, SettleSaysWhatWasPending) {
    loop().beginWork();
    auto settled = ui.settle(0.1);
    loop().endWork();
    ASSERT_FALSE(settled);
    EXPECT_NE(settled.error().reason.find("1 request(s) in flight"), std::string::npos)
        << settled.error().reason;
    EXPECT_TRUE(ui.settle());
}

TEST_F(UiDriverTest, WithoutAWindowEverythingSaysSo) {
    // After the reset there is no window, so a new driver reports that on every action, prints
    // nothing and has no top screen.
    Application::shared().reset();
    UiDriver lonely;
    auto result = lonely.tap("buttonLogin");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().reason.find("no window"), std::string::npos);
    EXPECT_EQ(lonely.screenAsText(), "");
    EXPECT_EQ(lonely.topScreen(), nullptr);
}

namespace {

// A control the driver has never heard of: a row of stars that counts taps. It describes
// itself, and the driver reads, finds and taps it like any button.
class StarRating : public Control {
public:
    using Control::Control;
    // Describes itself as a button whose text is one star per count; "rating" is listed as
    // readable, so it appears in visibleTexts and findText matches it. Skip keeps the views inside
    // it from being listed as elements of their own, and while disabled it reports Disabled, which
    // the driver turns into its "a disabled button" reason.
    std::string typeName() const override { return "StarRating"; }
    ViewDescription describe() const override {
        return {.kind = ViewKind::Button,
                .text = std::string(static_cast<size_t>(stars), '*'),
                .parts = {"rating"},
                .readable = {"rating"},
                .inside = ViewDescription::Inside::Skip,
                .tap = isEnabled() ? ViewDescription::Tap::Acts : ViewDescription::Tap::Disabled};
    }
    // Starts at 3, so the control first prints as "***"; each tap adds one.
    int stars = 3;
};

}  // namespace

TEST_F(UiDriverTest, ANewControlDescribesItselfToTheDriver) {
    auto rating = std::make_shared<StarRating>(Rect{20, 300, 100, 30});
    // Captures a raw pointer, because capturing the shared_ptr would tie the control's lifetime to
    // its own action.
    rating->addAction(ControlEvent::TouchUpInside,
                      [raw = rating.get()](Control&) { ++raw->stars; });
    screen->view()->addSubview(rating);
    // A view inside it is part of it, not an element of its own.
    rating->addSubview(std::make_shared<Label>(Rect{0, 0, 100, 30}));

    EXPECT_NE(ui.screenAsText().find("[button] ***\n"), std::string::npos) << ui.screenAsText();
    auto texts = ui.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "rating"), texts.end());
    ASSERT_TRUE(ui.tapText("rating"));
    // One tap by the readable text takes the count from 3 to 4.
    EXPECT_EQ(rating->stars, 4);
    rating->setEnabled(false);
    auto refused = ui.tapText("rating");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().reason.find("a disabled button"), std::string::npos)
        << refused.error().reason;
}
