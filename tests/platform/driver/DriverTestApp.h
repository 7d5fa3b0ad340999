/*
 * Builds a small app for the driver tests and a fixture that launches it and runs scripts against
 * it. The delegate makes a window whose root is a Shell holding two navigation stacks, one rooted
 * at HomeScreen and one at ListScreen. Each root gets a "菜单" bar button that slides the Shell's
 * content 200 points right to uncover a menu table of the stacks' titles. Picking a row in that
 * menu swaps the shown stack. Every screen appends to one shared Journal that tests inspect.
 * ScriptTest sets a fixed text measurer, launches the app, then builds a UiDriver; its run helpers
 * parse a script and play it, collecting output and snapshot paths.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformStateGuard.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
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
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

// A small app of the tests' own, built like the real one: a shell that shows one of two
// navigation stacks and slides a menu in from the menu button on the left of each root's bar.
namespace drivertest {

// What the app did, for the tests to read.
struct Journal {
    // Entries are kept in the order they were pushed, and duplicates are kept.
    std::vector<std::string> events;
    // Does a linear scan for an exact string match, so an empty journal or a partial match gives
    // false.
    bool has(const std::string& event) const {
        for (auto& e : events) {
            if (e == event) return true;
        }
        return false;
    }
};

// Makes a System-type button with a title only; callers add its name, actions and other settings.
inline std::shared_ptr<ui::Button> makeButton(const std::string& title, ui::Rect frame) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::System);
    button->setTitle(title);
    return button;
}

inline std::shared_ptr<ui::Label> makeLabel(const std::string& text, ui::Rect frame) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setText(text);
    return label;
}

// The sign-in form: an account limited to 11 characters by its delegate, a secure password
// whose return key signs in.
class LoginScreen : public ui::ViewController, public ui::TextFieldDelegate {
public:
    // The same journal is handed to every screen and to the delegate, so all events land in one
    // ordered list.
    explicit LoginScreen(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {
        setTitle("登录");
    }
    // The fields get this screen as their delegate, and they may outlive it while still held by
    // the view. Clearing the delegate stops them from calling back into a destroyed screen.
    ~LoginScreen() override {
        if (account_) account_->setDelegate(nullptr);
        if (password_) password_->setDelegate(nullptr);
    }

    // Only the account field is limited; the password field accepts any change. The check adds the
    // replacement's byte count to the current text's byte count and ignores the range. With 10
    // characters present, "0" gives 11 and is allowed, while "00" gives 12 and is refused. Because
    // std::string::size counts bytes, each multibyte character uses more than one of the 11.
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange,
                                       const std::string& replacement) override {
        return &field != account_.get() || field.text().size() + replacement.size() <= 11;
    }
    // Return on the password field signs in; on the account field it only returns true.
    bool shouldReturn(ui::TextField& field) override {
        if (&field == password_.get()) signIn();
        return true;
    }

protected:
    // The names set below are the ones driver lookups use to find these views.
    void viewDidLoad() override {
        auto& root = *view();
        root.setBackgroundColor(ui::Color::white());
        account_ = std::make_shared<ui::TextField>(ui::Rect{20, 20, 280, 40});
        account_->setName("textfieldUser");
        account_->setPlaceholder("账号");
        account_->setDelegate(this);
        root.addSubview(account_);
        password_ = std::make_shared<ui::TextField>(ui::Rect{20, 70, 280, 40});
        password_->setName("textfieldPassword");
        password_->setPlaceholder("密码");
        password_->setSecureTextEntry(true);
        password_->setDelegate(this);
        root.addSubview(password_);
        auto login = makeButton("登录", {20, 130, 280, 44});
        login->setName("buttonLogin");
        // The action holds only a weak pointer, so the button never keeps the screen alive.
        // shared_from_this needs the screen to be owned by a shared_ptr, which openLogin's
        // make_shared provides.
        std::weak_ptr<LoginScreen> weak = std::static_pointer_cast<LoginScreen>(shared_from_this());
        login->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->signIn();
        });
        root.addSubview(login);
        greeting_ = makeLabel("", {20, 190, 280, 20});
        root.addSubview(greeting_);
    }

private:
    // Records both fields in clear text as "signIn ACCOUNT PASSWORD" and greets the account in the
    // label.
    void signIn() {
        journal_->events.push_back("signIn " + account_->text() + " " + password_->text());
        greeting_->setText("你好 " + account_->text());
    }

    std::shared_ptr<Journal> journal_;
    std::shared_ptr<ui::TextField> account_, password_;
    std::shared_ptr<ui::Label> greeting_;
};

// The first tab root: plain and tappable labels, buttons (one disabled), an alert, a swipe area,
// a timer that changes a label, and work that never ends.
class HomeScreen : public ui::ViewController {
public:
    explicit HomeScreen(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {
        setTitle("首页");
    }

protected:
    void viewDidLoad() override {
        auto& root = *view();
        root.setBackgroundColor(ui::Color::white());
        std::weak_ptr<HomeScreen> weak = std::static_pointer_cast<HomeScreen>(shared_from_this());
        // Wraps a member-function pointer into a control action that keeps only a weak pointer.
        // Once the screen is gone, the action does nothing.
        auto act = [weak](void (HomeScreen::*method)()) {
            return [weak, method](ui::Control&) {
                if (auto self = weak.lock()) ((*self).*method)();
            };
        };

        root.addSubview(makeLabel("欢迎", {20, 10, 100, 20}));
        status_ = makeLabel("就绪", {140, 10, 160, 20});
        status_->setName("labelStatus");
        root.addSubview(status_);

        auto login = makeButton("登录", {20, 40, 130, 40});
        login->setName("buttonLogin");
        login->addAction(ui::ControlEvent::TouchUpInside, act(&HomeScreen::openLogin));
        root.addSubview(login);
        auto disabled = makeButton("禁用", {170, 40, 130, 40});
        disabled->setEnabled(false);
        root.addSubview(disabled);

        // The label is made interactive so that its tap recognizer can receive touches.
        auto more = makeLabel("更多", {20, 90, 130, 30});
        more->setUserInteractionEnabled(true);
        more->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
                if (auto self = weak.lock()) self->status_->setText("更多已点");
            }));
        root.addSubview(more);
        auto ask = makeButton("提示", {170, 90, 130, 30});
        ask->addAction(ui::ControlEvent::TouchUpInside, act(&HomeScreen::ask));
        root.addSubview(ask);

        // Only leftward swipes are recognized here; they set the status to "左滑".
        auto swipeArea = std::make_shared<ui::View>(ui::Rect{20, 130, 280, 80});
        swipeArea->setName("swipeArea");
        swipeArea->addGestureRecognizer(std::make_shared<ui::SwipeGestureRecognizer>(
            [weak](ui::GestureRecognizer&) {
                if (auto self = weak.lock()) self->status_->setText("左滑");
            },
            ui::SwipeLeft));
        root.addSubview(swipeArea);

        auto later = makeButton("稍后", {20, 220, 130, 40});
        later->addAction(ui::ControlEvent::TouchUpInside, act(&HomeScreen::later));
        root.addSubview(later);
        auto load = makeButton("加载", {170, 220, 130, 40});
        // Begins work on the main run loop with no matching end, so work stays in flight;
        // ScriptTest::TearDown ends it.
        load->addAction(ui::ControlEvent::TouchUpInside, [](ui::Control&) {
            // A request that never answers.
            foundation::RunLoop::main().beginWork();
        });
        root.addSubview(load);

        // Named so that lookups can find it, but hidden from the start.
        auto hidden = makeButton("隐藏", {20, 270, 130, 40});
        hidden->setName("buttonHidden");
        hidden->setHidden(true);
        root.addSubview(hidden);
    }

private:
    // Pushes an animated login screen onto this screen's own stack, passing the shared journal.
    void openLogin() {
        navigationController()->pushViewController(std::make_shared<LoginScreen>(journal_), true);
    }
    // Shows an alert with a cancel button and one other button. Only button index 1 sets the
    // status to "已退出"; any other index leaves it unchanged.
    void ask() {
        std::weak_ptr<HomeScreen> weak = std::static_pointer_cast<HomeScreen>(shared_from_this());
        ui::AlertView::make({.title = "提示",
                             .message = "确定要退出吗",
                             .cancelButton = "取消",
                             .otherButtons = {"确定"},
                             .onButton =
                                 [weak](ui::AlertView&, int index) {
                                     if (auto self = weak.lock(); self && index == 1) {
                                         self->status_->setText("已退出");
                                     }
                                 }})
            ->show();
    }
    // Posts the status change 2 units later on the main run loop. Under a manual clock, it fires
    // only after the clock is advanced at least that far and the loop runs.
    void later() {
        std::weak_ptr<HomeScreen> weak = std::static_pointer_cast<HomeScreen>(shared_from_this());
        foundation::RunLoop::main().postAfter(2, [weak] {
            if (auto self = weak.lock()) self->status_->setText("两秒后");
        });
    }

    std::shared_ptr<Journal> journal_;
    std::shared_ptr<ui::Label> status_;
};

// The second tab root: a long list of cities and sites.
class ListScreen : public ui::ViewController, public ui::TableViewDataSource {
public:
    explicit ListScreen(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {
        setTitle("列表");
    }
    ~ListScreen() override {
        if (table_) table_->setDataSource(nullptr);
    }

    // Always 30 rows, whatever the section.
    int numberOfRows(ui::TableView&, int) override { return 30; }
    // Reuses cells by the "site" identifier. Row 0 reads "上海 / 静安中心"; row 5, for example, reads
    // "城市5 / 站点5".
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override {
        auto cell = table.dequeueReusableCell("site");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "site");
        cell->textLabel()->setText(indexPath.row == 0 ? "上海"
                                                      : "城市" + std::to_string(indexPath.row));
        cell->detailTextLabel()->setText(
            indexPath.row == 0 ? "静安中心" : "站点" + std::to_string(indexPath.row));
        // The second row carries an action of its own.
        if (!cell->contentView()->viewWithTag(7)) {
            auto favourite = makeButton("收藏", {100, 7, 60, 30});
            favourite->setTag(7);
            // Captures the journal rather than the screen, so the action works even after the
            // screen is gone.
            auto journal = journal_;
            favourite->addAction(ui::ControlEvent::TouchUpInside, [journal](ui::Control&) {
                journal->events.push_back("favourite");
            });
            cell->contentView()->addSubview(favourite);
        }
        // Re-evaluated on every call, so a reused cell that once showed row 1 hides the button on
        // any other row.
        cell->contentView()->viewWithTag(7)->setHidden(indexPath.row != 1);
        return cell;
    }

protected:
    // The table is sized to the view's bounds as they are when the view loads.
    void viewDidLoad() override {
        table_ = std::make_shared<ui::TableView>(view()->bounds());
        table_->setName("tableSites");
        table_->setDataSource(this);
        view()->addSubview(table_);
    }

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<ui::TableView> table_;
};

// The side-bar shell: one stack shown at a time, a menu of the stacks' titles that slides in.
class Shell : public ui::ViewController,
              public ui::TableViewDataSource,
              public ui::TableViewDelegate {
public:
    // stacks must not be empty, and each stack needs at least one controller, because viewDidLoad
    // and rootOf call front().
    explicit Shell(std::vector<std::shared_ptr<ui::NavigationController>> stacks)
        : stacks_(std::move(stacks)) {}
    ~Shell() override {
        if (menu_) {
            menu_->setDataSource(nullptr);
            menu_->setDelegate(nullptr);
        }
    }

    // One menu row per stack, in the order given.
    int numberOfRows(ui::TableView&, int) override { return static_cast<int>(stacks_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&,
                                                  ui::IndexPath indexPath) override {
        // A new cell is built on every call with no reuse. It shows the title of the stack's root,
        // not of its top controller.
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->textLabel()->setText(rootOf(indexPath.row)->title());
        return cell;
    }
    // Swaps the child only when a different stack is picked. The menu closes either way, so
    // picking the shown stack just slides the content back.
    void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override {
        auto next = stacks_[static_cast<size_t>(indexPath.row)];
        if (next != shown_) {
            hideChild(shown_);
            shown_ = next;
            showChild(shown_, *content_, content_->bounds());
        }
        closeMenu();
    }

protected:
    // The menu is added before the content, so the full-size content view covers it until openMenu
    // moves the content aside.
    void viewDidLoad() override {
        auto& root = *view();
        menu_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 200, root.bounds().height()});
        menu_->setName("tableMenu");
        menu_->setDataSource(this);
        menu_->setDelegate(this);
        root.addSubview(menu_);
        content_ = std::make_shared<ui::View>(root.bounds());
        content_->setBackgroundColor(ui::Color::white());
        root.addSubview(content_);
        std::weak_ptr<Shell> weak = std::static_pointer_cast<Shell>(shared_from_this());
        // Each stack's root gets a menu button that holds the Shell weakly.
        for (size_t i = 0; i < stacks_.size(); ++i) {
            rootOf(static_cast<int>(i))
                ->navigationItem()
                .setLeftBarButtonItem(
                    ui::BarButtonItem::make({.title = "菜单", .action = [weak](ui::BarButtonItem&) {
                                                 if (auto self = weak.lock()) self->openMenu();
                                             }}));
        }
        // The first stack is shown on launch.
        shown_ = stacks_.front();
        showChild(shown_, *content_, content_->bounds());
    }

private:
    // Returns the stack's first controller, so pushes onto that stack do not change its menu
    // title.
    std::shared_ptr<ui::ViewController> rootOf(int row) const {
        return stacks_[static_cast<size_t>(row)]->viewControllers().front();
    }
    // Animates the content to x = 200 over 0.3, which matches the menu's width, to uncover it.
    void openMenu() {
        auto content = content_;
        ui::View::animate(0.3, [content] {
            auto f = content->frame();
            content->setFrame({200, f.y(), f.width(), f.height()});
        });
    }
    // Animates the content back to x = 0, covering the menu again.
    void closeMenu() {
        auto content = content_;
        ui::View::animate(0.3, [content] {
            auto f = content->frame();
            content->setFrame({0, f.y(), f.width(), f.height()});
        });
    }

    std::vector<std::shared_ptr<ui::NavigationController>> stacks_;
    std::shared_ptr<ui::NavigationController> shown_;
    std::shared_ptr<ui::TableView> menu_;
    std::shared_ptr<ui::View> content_;
};

class Delegate : public ui::ApplicationDelegate {
public:
    explicit Delegate(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    // Builds the window and its Shell over the two stacks; the window is kept in the public field
    // below.
    bool didFinishLaunching(ui::Application&) override {
        window = ui::Window::make();
        auto home = ui::NavigationController::make(std::make_shared<HomeScreen>(journal_));
        auto list = ui::NavigationController::make(std::make_shared<ListScreen>(journal_));
        window->setRootViewController(std::make_shared<Shell>(
            std::vector<std::shared_ptr<ui::NavigationController>>{home, list}));
        window->makeKeyAndVisible();
        return true;
    }
    void willEnterForeground(ui::Application&) override {
        journal_->events.push_back("willEnterForeground");
    }
    void didEnterBackground(ui::Application&) override {
        journal_->events.push_back("didEnterBackground");
    }
    bool openURL(ui::Application&, const std::string& url, const std::string&) override {
        journal_->events.push_back("openURL " + url);
        return url.rfind("quorin://", 0) == 0;
    }

    std::shared_ptr<ui::Window> window;

private:
    std::shared_ptr<Journal> journal_;
};

}  // namespace drivertest

// The test app launched on a manual clock with fixed text widths, and a runner over it whose
// output the tests read.
class ScriptTest : public ::testing::Test {
protected:
    // The measurer and delegate are set before launch so launch uses them. The driver is made
    // after launch and then settles with a limit of 5.
    void SetUp() override {
        ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());
        journal = std::make_shared<drivertest::Journal>();
        delegate = std::make_shared<drivertest::Delegate>(journal);
        ui::Application::shared().setDelegate(delegate);
        ASSERT_TRUE(ui::Application::shared().launch());
        driver = std::make_unique<driver::UiDriver>();
        ASSERT_TRUE(driver->settle(5).ok());
    }

    // Calls endWork once for each piece of work still in flight, so the run loop is left idle.
    void TearDown() override {
        // The test app's request that never answers.
        while (loop().workInFlight() > 0) loop().endWork();
    }

    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }

    // Script output goes to out. Snapshot requests only record their path and report success, so
    // no file is written.
    driver::ScriptRunnerOptions options() {
        return {.settleLimit = 5,
                .out = &out,
                .snapshot = [this](const std::filesystem::path& file) -> foundation::Result<void> {
                    snapshots.push_back(file);
                    return {};
                }};
    }

    // Parses and runs `text`; the failure, if any.
    std::optional<driver::ScriptFailure> run(const std::string& text) {
        return run(text, options());
    }
    // A parse failure also fails the test through the EXPECT, and it is returned as a
    // ScriptFailure so callers handle both cases the same way.
    std::optional<driver::ScriptFailure> run(const std::string& text,
                                             driver::ScriptRunnerOptions runnerOptions) {
        auto script = driver::ScriptParser::parse(text);
        EXPECT_TRUE(script.ok()) << script.error().describe();
        if (!script) return driver::ScriptFailure::fromError(script.error());
        driver::ScriptRunner runner(*driver, std::move(runnerOptions));
        return runner.run(script.value());
    }

    // Runs `text` and expects it to go well.
    void runOk(const std::string& text) {
        auto failure = run(text);
        // gtest builds the streamed message only when the expectation fails, which is exactly when
        // failure holds a value.
        EXPECT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    }

    // Returns the status label's text, or the lookup's reason wrapped in angle brackets when the
    // label is not found.
    std::string status() {
        auto label = driver->findAs<ui::Label>("labelStatus");
        return label ? label.value()->text() : "<" + label.error().reason + ">";
    }

    // Declared first so it is built before clock, which reads from it, and is destroyed after
    // every other member.
    PlatformStateGuard state;  // first made, last gone
    std::shared_ptr<foundation::ManualClock> clock = state.clock();
    std::shared_ptr<drivertest::Journal> journal;
    std::shared_ptr<drivertest::Delegate> delegate;
    std::unique_ptr<driver::UiDriver> driver;
    std::ostringstream out;
    std::vector<std::filesystem::path> snapshots;
};
