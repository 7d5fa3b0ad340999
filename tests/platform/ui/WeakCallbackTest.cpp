/*
 * Tests weakCallback and alwaysCallback, which wrap a function so that the wrapper does not keep
 * its owner alive. The lambda form calls the given lambda only while the owner lives; afterwards
 * calls do nothing, and an int result comes back as 0. The member form binds a member function,
 * plus any leading values, to an owner given as a raw pointer or a weak_ptr. alwaysCallback runs a
 * static function on every call and passes it a WeakHandle that reaches the screen only while the
 * screen lives. In each form the owner is kept alive until the running call returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/ViewController.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

using namespace ui;

namespace {
// enable_shared_from_this lets a raw Owner pointer be traced to the shared_ptr that holds it,
// which the raw-pointer cases here need.
class Owner : public std::enable_shared_from_this<Owner> {
public:
    int calls = 0;
    std::string last;
};
// Panel adds no base of its own, so its raw pointer must be traced to its owner through
// ViewController.
class Panel : public ViewController {
public:
    int answers = 0;
};

// A screen as they come: the shared base is not the first one, so the screen's address is not
// its base's.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class AnswerScreen : public Listener, public ViewController {
public:
    std::vector<std::string> calls;
    // Appending heard shows that the call ran on the whole object, whose Listener part comes
    // first.
    void onAnswer(int code, const std::string& text) {
        calls.push_back(std::to_string(code) + " " + text + " " + std::to_string(heard));
    }
    void onTick() { calls.push_back("tick"); }
    void onNamedAnswer(const std::string& name, int code) {
        calls.push_back(name + " " + std::to_string(code));
    }
    // A const member that returns a value, used for the member form's default-result case.
    int twice(int n) const { return 2 * n; }
};
}  // namespace

TEST(WeakCallbackTest, CallsWhileTheOwnerLivesAndDropsCallsAfter) {
    auto owner = std::make_shared<Owner>();
    std::function<void(int, const std::string&)> callback =
        weakCallback(owner.get(), [o = owner.get()](int n, const std::string& s) {
            o->calls += n;
            o->last = s;
        });
    callback(2, "a");
    EXPECT_EQ(owner->calls, 2);
    EXPECT_EQ(owner->last, "a");
    owner.reset();
    callback(3, "b");  // nothing: the owner is gone
}

TEST(WeakCallbackTest, WorksForControllersThroughTheirBase) {
    auto screen = std::make_shared<Panel>();
    Panel* raw = screen.get();
    // Made from a raw pointer typed as the derived Panel.
    std::function<void()> answer = weakCallback(raw, [raw] { ++raw->answers; });
    answer();
    EXPECT_EQ(screen->answers, 1);
    std::weak_ptr<Panel> weak = screen;
    screen.reset();
    // The wrapper holds no strong reference between calls, so the screen goes as soon as its last
    // shared_ptr does.
    EXPECT_TRUE(weak.expired()) << "the callback does not keep the screen";
    answer();
}

TEST(WeakCallbackTest, AnswersADefaultValueOnceTheOwnerIsGone) {
    auto owner = std::make_shared<Owner>();
    // The shared_ptr form: while the owner lives the lambda's 8 comes back, and once it is gone
    // the int result is 0.
    std::function<int(int)> twice = weakCallback(owner, [](int n) { return 2 * n; });
    EXPECT_EQ(twice(4), 8);
    owner.reset();
    EXPECT_EQ(twice(4), 0);
}

TEST(WeakCallbackTest, TheOwnerLivesToTheEndOfTheCall) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> weak = owner;
    // A pointer to the only shared_ptr lets the lambda drop the last outside owner in the middle
    // of the call.
    std::shared_ptr<Owner>* holder = &owner;
    auto callback = weakCallback(owner.get(), [holder, weak] {
        holder->reset();  // the last outside reference goes during the call
        // Still alive at this point, so the wrapper must hold its own strong reference for the
        // length of the call.
        EXPECT_FALSE(weak.expired());
    });
    callback();
    // That reference ends with the call, and the owner goes with it.
    EXPECT_TRUE(weak.expired());
}

TEST(WeakCallbackTest, MutableCallablesKeepTheirState) {
    auto owner = std::make_shared<Owner>();
    // n lives inside the stored callable; the results 1 and then 2 show that calls run one kept
    // copy rather than a fresh one each time.
    std::function<int()> counter = weakCallback(owner, [n = 0]() mutable { return ++n; });
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
}

TEST(WeakCallbackDeathTest, AnOwnerNotHeldBySharedPtrIsRefusedLoudly) {
    Owner onStack;
    // A stack object has no shared_ptr to watch, so making the callback must abort with this
    // message.
    EXPECT_DEATH(weakCallback(&onStack, [] {}), "not held by a std::shared_ptr");
}

TEST(WeakCallbackTest, MemberFormCallsTheOwnersFunctionWhileItLives) {
    auto screen = std::make_shared<AnswerScreen>();
    screen->heard = 7;
    std::function<void(int, const std::string&)> answer =
        weakCallback(screen.get(), &AnswerScreen::onAnswer);
    // The call's arguments are ignored by a member function that takes none.
    std::function<void(bool)> finished = weakCallback(screen.get(), &AnswerScreen::onTick);
    // Bound values come before the call's own arguments.
    std::function<void(int)> named =
        weakCallback(screen.get(), &AnswerScreen::onNamedAnswer, std::string("SERVICE_USER_REG"));
    std::function<int(int)> doubled = weakCallback(screen.get(), &AnswerScreen::twice);
    answer(200, "ok");
    finished(true);
    named(3);
    EXPECT_EQ(doubled(4), 8);
    // "200 ok 7" shows that heard, set to 7 above, was read from the same screen the callback was
    // made for.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"200 ok 7", "tick", "SERVICE_USER_REG 3"}));

    std::weak_ptr<AnswerScreen> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired()) << "the callbacks do not keep the screen";
    answer(500, "late");
    finished(true);
    named(4);
    // Only doubled returns a value, so only it can be checked after the screen is gone: it returns
    // 0.
    EXPECT_EQ(doubled(4), 0);
}

TEST(WeakCallbackTest, MemberFormFromAWeakHandleLocksOnlyWhenCalled) {
    auto screen = std::make_shared<AnswerScreen>();
    std::weak_ptr<AnswerScreen> weak = screen;
    // Made from a weak_ptr: nothing is locked until a call runs, so the use count stays at the
    // screen's own 1.
    auto answer = weakCallback(weak, &AnswerScreen::onAnswer);
    EXPECT_EQ(weak.use_count(), 1) << "making it holds nothing";
    answer(1, "a");
    EXPECT_EQ(screen->calls, std::vector<std::string>{"1 a 0"});
    screen.reset();
    answer(2, "b");
    // ownerAlive reports the lock's outcome without running anything.
    EXPECT_FALSE(answer.ownerAlive());
}

TEST(WeakCallbackTest, MemberFormKeepsTheOwnerToTheEndOfTheCall) {
    struct Closing : public ViewController {
        std::shared_ptr<Closing>* holder = nullptr;
        bool* aliveAtEnd = nullptr;
        void close() {
            // Taken before the holder lets go, so aliveAtEnd can tell whether the member form's
            // call still holds the screen.
            std::weak_ptr<ViewController> self = weak_from_this();
            holder->reset();  // the stack lets go of the screen during the call
            *aliveAtEnd = !self.expired();
        }
    };
    bool aliveAtEnd = false;
    auto screen = std::make_shared<Closing>();
    screen->holder = &screen;
    screen->aliveAtEnd = &aliveAtEnd;
    std::weak_ptr<ViewController> weak = screen;
    auto close = weakCallback(screen.get(), &Closing::close);
    close();
    EXPECT_TRUE(aliveAtEnd);
    // The call's own reference was the last one, so the screen goes once close returns.
    EXPECT_TRUE(weak.expired());
}

namespace {
// A screen whose answers bring news: the static function runs with or without the screen.
class NewsScreen : public Listener, public ViewController {
public:
    // Static because didAnswer and didEnd are static and reach the screen only through a handle;
    // the test points it at its own vector and clears it at the end.
    static std::vector<std::string>* told;
    std::vector<std::string> updates;
    void update(const std::string& what) { updates.push_back(what); }
    void close() { updates.push_back("closed"); }
    // The handle comes first, then the bound request, then the call's code. call reports whether
    // the screen was reached, and callback stores in later a function bound weakly to close.
    static void didAnswer(WeakHandle<NewsScreen> screen, const std::string& request, int code) {
        told->push_back(request + " " + std::to_string(code));
        bool reached = screen.call(&NewsScreen::update, request);
        told->push_back(reached ? "reached" : "gone");
        later = screen.callback(&NewsScreen::close);
    }
    static void didEnd(WeakHandle<NewsScreen> screen) {
        told->push_back(screen.alive() ? "y" : "n");
    }
    // Replaced by each didAnswer run, so later always belongs to the most recent answer.
    static std::function<void()> later;
};
std::vector<std::string>* NewsScreen::told = nullptr;
std::function<void()> NewsScreen::later;
}  // namespace

TEST(WeakCallbackTest, AlwaysCallbackRunsWithoutItsOwnerAndReachesItOnlyWhileItLives) {
    std::vector<std::string> told;
    NewsScreen::told = &told;
    auto screen = std::make_shared<NewsScreen>();
    std::function<void(int)> answer =
        alwaysCallback(screen.get(), &NewsScreen::didAnswer, std::string("QN_APP_SUGGEST"));
    // The call's arguments are ignored by a function that takes none of them.
    std::function<void(bool)> ended = alwaysCallback(screen.get(), &NewsScreen::didEnd);
    answer(200);
    ended(true);
    // Made by the answer above while the screen lived, so it appends "closed".
    NewsScreen::later();
    EXPECT_EQ(told, (std::vector<std::string>{"QN_APP_SUGGEST 200", "reached", "y"}));
    EXPECT_EQ(screen->updates, (std::vector<std::string>{"QN_APP_SUGGEST", "closed"}));

    std::weak_ptr<NewsScreen> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired()) << "the callbacks do not keep the screen";
    told.clear();
    // The static function still runs, logs the request and code, and finds the screen gone.
    answer(500);
    ended(true);
    NewsScreen::later();  // bound weakly: nothing
    EXPECT_EQ(told, (std::vector<std::string>{"QN_APP_SUGGEST 500", "gone", "n"}));
    // Cleared so that no later test finds a callback bound to a gone screen or a pointer into this
    // test's vector.
    NewsScreen::later = nullptr;
    NewsScreen::told = nullptr;
}
