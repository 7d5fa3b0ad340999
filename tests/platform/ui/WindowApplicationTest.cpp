/*
 * Tests the application's life-cycle events, the window's root view controller and layers, and
 * child controllers inside a container. The shared Application turns launch, background,
 * foreground and URL calls into calls on its delegate, which RecordingDelegate logs in order.
 * RecordingController logs its appearance and containment calls to a shared log as name.event, so
 * each test compares a whole sequence at once. Transitions between children run on the test loop's
 * clock, which the tests advance by hand.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"

using namespace ui;
using Log = std::vector<std::string>;

namespace {

class RecordingDelegate : public ApplicationDelegate {
public:
    // Launch makes and shows a window, and checks that makeKeyAndVisible makes it the
    // application's key window at once.
    bool didFinishLaunching(Application& app) override {
        log.push_back("launch");
        window = Window::make();
        window->setRootViewController(std::make_shared<ViewController>());
        window->makeKeyAndVisible();
        EXPECT_EQ(app.keyWindow(), window);
        return true;
    }
    void willEnterForeground(Application&) override { log.push_back("willEnterForeground"); }
    void didEnterBackground(Application&) override { log.push_back("didEnterBackground"); }
    void didBecomeActive(Application&) override { log.push_back("didBecomeActive"); }
    void willResignActive(Application&) override { log.push_back("willResignActive"); }
    bool openURL(Application&, const std::string& url, const std::string& source) override {
        log.push_back("open " + url + " from " + source);
        return true;
    }
    Log log;
    std::shared_ptr<Window> window;
};

}  // namespace

class WindowApplicationTest : public ControllersTest {
protected:
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(WindowApplicationTest, TheApplicationTurnsLifeEventsIntoDelegateCalls) {
    auto& app = Application::shared();
    // A launch without a delegate fails and returns false.
    EXPECT_FALSE(app.launch()) << "no delegate";
    app.reset();
    auto delegate = std::make_shared<RecordingDelegate>();
    app.setDelegate(delegate);
    EXPECT_TRUE(app.launch());
    // A second launch on the same application returns false and logs nothing.
    EXPECT_FALSE(app.launch()) << "launches once";
    // Two backgrounds in a row give just one willResignActive and one didEnterBackground in the
    // log; the second call adds nothing.
    app.enterBackground();
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.openURL("qn://safepay/?r=1", "com.wallet"));
    // Launching also makes the application active, and coming back to the foreground gives
    // willEnterForeground and then didBecomeActive.
    EXPECT_EQ(delegate->log, (Log{"launch", "didBecomeActive", "willResignActive",
                                  "didEnterBackground", "willEnterForeground", "didBecomeActive",
                                  "open qn://safepay/?r=1 from com.wallet"}));
    EXPECT_EQ(app.keyWindow(), delegate->window);
    EXPECT_TRUE(delegate->window->isKeyWindow());
}

TEST_F(WindowApplicationTest, AUrlForOutsideGoesToTheOpenerOrElseToTheLog) {
    auto& app = Application::shared();
    {
        // With no opener set, the URL is written as one log line, which the capture collects, and
        // the call returns true.
        auto capture = foundation::Log::capture();
        EXPECT_TRUE(app.openExternalURL("tel:13800000000"));
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"open URL tel:13800000000"});
    }
    std::vector<std::string> opened;
    // The opener's false comes back as openExternalURL's own result.
    app.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return false;
    });
    EXPECT_FALSE(app.openExternalURL("tel:10086")) << "the opener's answer";
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10086"});
    app.reset();
    auto capture = foundation::Log::capture();
    // After the reset the URL goes to the log again, and the old opener's list does not grow.
    EXPECT_TRUE(app.openExternalURL("tel:1")) << "a reset forgets the opener";
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WindowApplicationTest, TheRootViewFillsTheWindowAndAppearsWithIt) {
    // The root view takes the main screen's size, which is set here.
    Screen::main().setSize({320, 480});
    auto first = std::make_shared<RecordingController>("A", log);
    auto window = Window::make();
    window->setRootViewController(first);
    // Setting the root loads its view at once, but appearance calls wait until the window is
    // shown.
    EXPECT_EQ(*log, (Log{"A.load"})) << "no appearance before the window shows";
    window->makeKeyAndVisible();
    EXPECT_EQ(first->view()->frame(), Rect(0, 0, 320, 480));
    EXPECT_EQ(first->view()->window(), window.get());

    log->clear();
    auto second = std::make_shared<RecordingController>("B", log);
    // Replacing the root of a visible window: the old root disappears fully before the new one
    // loads and appears, and the old view leaves the window.
    window->setRootViewController(second);
    EXPECT_EQ(*log,
              (Log{"A.willDisappear", "A.didDisappear", "B.load", "B.willAppear", "B.didAppear"}));
    EXPECT_FALSE(first->view()->superview());
}

TEST_F(WindowApplicationTest, LayersStayAboveTheRootView) {
    auto window = show(std::make_shared<ViewController>());
    window->setRootViewController(std::make_shared<ViewController>());
    auto& subs = window->subviews();
    // The keyboard, overlay and alert layers sit at indices 1 to 3 even after the root has been
    // replaced.
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[1]->typeName(), "Keyboard");
    EXPECT_TRUE(subs[1]->isHidden()) << "no field edits";
    EXPECT_EQ(subs[2].get(), &window->overlayLayer());
    EXPECT_EQ(subs[3].get(), &window->alertLayer());
    // Empty layers let touches through to the screen.
    EXPECT_EQ(window->hitTest({10, 10}), window->rootViewController()->view());
}

class ContainerTest : public ControllersTest {
protected:
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(ContainerTest, ShowingAndHidingChildrenMakesTheirCalls) {
    auto container = std::make_shared<RecordingController>("P", log);
    auto window = show(container);
    log->clear();
    auto child = std::make_shared<RecordingController>("C", log);
    // The container is on screen, so showing the child both loads and shows it, framed as given;
    // willMove comes first and didMove last.
    container->showChild(child, *container->view(), {0, 0, 320, 100});
    EXPECT_EQ(*log, (Log{"C.willMove", "C.load", "C.willAppear", "C.didAppear", "C.didMove"}));
    EXPECT_EQ(child->parent(), container);
    EXPECT_EQ(child->view()->frame(), Rect(0, 0, 320, 100));

    // The container's own appearance reaches the child shown inside it.
    log->clear();
    // Taking the container off the window passes each phase to the parent first and then to the
    // child.
    window->setRootViewController(nullptr);
    EXPECT_EQ(*log,
              (Log{"P.willDisappear", "C.willDisappear", "P.didDisappear", "C.didDisappear"}));
    // Restored so that hiding the child below happens while it is on screen.
    window->setRootViewController(container);
    log->clear();

    container->hideChild(child);
    // Hiding runs the reverse order: leave calls wrap the disappearance.
    EXPECT_EQ(*log, (Log{"C.willLeave", "C.willDisappear", "C.didDisappear", "C.didLeave"}));
    EXPECT_FALSE(child->parent());
    EXPECT_TRUE(container->children().empty());
}

TEST_F(ContainerTest, ATransitionBetweenChildrenRunsOnTheClock) {
    auto container = std::make_shared<RecordingController>("P", log);
    auto window = show(container);
    auto from = std::make_shared<RecordingController>("A", log);
    auto to = std::make_shared<RecordingController>("B", log);
    container->showChild(from, *container->view(), container->view()->bounds());
    // to is added as a child, but its view enters the container only through the transition.
    container->addChild(to);
    to->view()->setFrame(container->view()->bounds());
    log->clear();

    bool done = false;
    container->transition(from, to, 0.5, TransitionStyle::None, nullptr,
                          [&](bool) { done = true; });
    // At once only the will calls run, and to's view is already inside the container.
    EXPECT_EQ(*log, (Log{"A.willDisappear*", "B.willAppear*"}));
    EXPECT_TRUE(to->view()->isDescendantOf(*container->view()));
    // 0.4 s is short of the 0.5 s duration, so the transition is not done; the next 0.2 s passes
    // the end, and the completion and the did calls run.
    loop().advance(0.4);
    EXPECT_FALSE(done);
    loop().advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(*log, (Log{"A.willDisappear*", "B.willAppear*", "A.didDisappear*", "B.didAppear*"}));
    EXPECT_FALSE(from->view()->superview());
}

TEST_F(ContainerTest, ACrossDissolveFadesTheNewViewInOverTheOld) {
    auto container = std::make_shared<ViewController>();
    auto window = show(container);
    auto from = std::make_shared<ViewController>();
    auto to = std::make_shared<ViewController>();
    container->showChild(from, *container->view(), container->view()->bounds());
    container->addChild(to);
    container->transition(from, to, 0.5, TransitionStyle::CrossDissolve, nullptr, nullptr);
    auto& subs = container->view()->subviews();
    ASSERT_EQ(subs.back(), to->view()) << "the new view comes in above the old";
    // The model alpha is 1 straight away; presentationAlpha gives what is seen at a given time.
    EXPECT_DOUBLE_EQ(to->view()->alpha(), 1) << "the model is at its end at once";
    // A linear fade over 0.5 s: at 0.25 the alpha is 0.25 / 0.5 = 0.5, at 0.45 it is 0.9, and the
    // old view stays at 1 underneath.
    for (auto [at, alpha] : {std::pair{0.0, 0.0}, {0.25, 0.5}, {0.45, 0.9}}) {
        EXPECT_NEAR(to->view()->presentationAlpha(loop().now() + at), alpha, 1e-9) << at;
        EXPECT_DOUBLE_EQ(from->view()->presentationAlpha(loop().now() + at), 1) << at;
    }
    loop().advance(0.5);
    EXPECT_DOUBLE_EQ(to->view()->presentationAlpha(loop().now()), 1);
    EXPECT_FALSE(from->view()->superview());
}

TEST_F(ContainerTest, AddingAChildTakesItFromItsOldParent) {
    auto first = std::make_shared<ViewController>();
    auto second = std::make_shared<ViewController>();
    auto child = std::make_shared<RecordingController>("C", log);
    first->addChild(child);
    // Moving the child logs the old parent's leave pair before willMove for the new parent;
    // addChild alone logs no didMove.
    second->addChild(child);
    EXPECT_TRUE(first->children().empty());
    EXPECT_EQ(child->parent(), second);
    EXPECT_EQ(*log, (Log{"C.willMove", "C.willLeave", "C.didLeave", "C.willMove"}));
}

TEST_F(ContainerTest, TitleAndItems) {
    auto screen = std::make_shared<ViewController>();
    // setTitle sets the navigation item's title; the tab bar item is empty until set, and a screen
    // with no navigation controller reports none.
    screen->setTitle("个人中心");
    EXPECT_EQ(screen->navigationItem().title(), "个人中心");
    EXPECT_EQ(screen->tabBarItem(), nullptr);
    screen->setTabBarItem(std::make_shared<TabBarItem>("个人中心", nullptr, 5));
    EXPECT_EQ(screen->tabBarItem()->tag(), 5);
    EXPECT_FALSE(screen->navigationController());
}
