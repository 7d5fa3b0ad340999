#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/ViewController.h"
#include "ui/WeakCallback.h"

using namespace ui;

namespace {
class Owner : public std::enable_shared_from_this<Owner> {
public:
    int calls = 0;
    std::string last;
};
class Panel : public ViewController {
public:
    int answers = 0;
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
    std::function<void()> answer = weakCallback(raw, [raw] { ++raw->answers; });
    answer();
    EXPECT_EQ(screen->answers, 1);
    std::weak_ptr<Panel> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired()) << "the callback does not keep the screen";
    answer();
}

TEST(WeakCallbackTest, AnswersADefaultValueOnceTheOwnerIsGone) {
    auto owner = std::make_shared<Owner>();
    std::function<int(int)> twice = weakCallback(owner, [](int n) { return 2 * n; });
    EXPECT_EQ(twice(4), 8);
    owner.reset();
    EXPECT_EQ(twice(4), 0);
}

TEST(WeakCallbackTest, TheOwnerLivesToTheEndOfTheCall) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> weak = owner;
    std::shared_ptr<Owner>* holder = &owner;
    auto callback = weakCallback(owner.get(), [holder, weak] {
        holder->reset();  // the last outside reference goes during the call
        EXPECT_FALSE(weak.expired());
    });
    callback();
    EXPECT_TRUE(weak.expired());
}

TEST(WeakCallbackTest, MutableCallablesKeepTheirState) {
    auto owner = std::make_shared<Owner>();
    std::function<int()> counter = weakCallback(owner, [n = 0]() mutable { return ++n; });
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
}

TEST(WeakCallbackDeathTest, AnOwnerNotHeldBySharedPtrIsRefusedLoudly) {
    Owner onStack;
    EXPECT_DEATH(weakCallback(&onStack, [] {}), "not held by a std::shared_ptr");
}
