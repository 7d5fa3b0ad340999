#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/NavigationBar.h"
#include "ui/ViewController.h"

namespace ui {

// A stack of screens under a navigation bar.
//
// The top screen's view lies at y = 64 below the 64-pt bar (status bar and bar) and fills the
// rest. Push and pop run a 0.35 s slide on the run loop's clock when animated: the leaving
// screen gets will-disappear and the coming one will-appear at the start, did-disappear and
// did-appear when the clock reaches the end; without animation all four come at once. The calls
// are made only while the navigation controller itself is on screen. Touches on the stack are
// ignored during a transition; a new change of the stack during one first completes it.
// The stack model (`viewControllers`) changes at once; a screen taken off keeps its navigation
// controller until its slide has ended.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;

    NavigationController();
    // A navigation controller with its root screen.
    static std::shared_ptr<NavigationController> make(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;
    // The screen shown: the top one (the toolkit has no modal presentation).
    std::shared_ptr<ViewController> visibleViewController() const { return topViewController(); }

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Pops the top screen and answers it; the root stays (answers null then).
    std::shared_ptr<ViewController> popViewController(bool animated);
    // Pops every screen above `controller` and answers them, bottom first; nothing when it is not
    // in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    // Takes exactly `controller` out of the stack: the top slides out as a pop; one below leaves
    // at once without appearance calls. A screen that closes itself uses this, so that it never
    // pops a screen pushed above it meanwhile. The root stays. Answers whether it was removed.
    bool removeViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Replaces the stack; the new top slides in as a push when it was not in the stack, as a
    // pop when it was. Screens left out leave the stack (the old top at the end of its slide).
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            bool animated);

    NavigationBar& navigationBar();
    // Hiding the bar gives its 64 points to the top screen, whose view then starts at the top
    // of the container; showing it takes them back. At once, without animation.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);
    bool isTransitioning() const { return static_cast<bool>(pending_); }
    // Ends a running transition at once, with all its calls (nothing when none runs).
    void completeTransition();

    // Called after each change of the shown screen, once its transition has ended.
    void setDidShowHandler(std::function<void(ViewController&)> handler) {
        didShow_ = std::move(handler);
    }

protected:
    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    struct StackChange;
    // Every change of the stack goes through here, in these steps.
    void changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    // Makes the screens new to the stack children; answers them.
    std::vector<std::shared_ptr<ViewController>> joinNewScreens(
        const std::vector<std::shared_ptr<ViewController>>& stack);
    void releaseScreensBelowTop(const std::vector<std::shared_ptr<ViewController>>& oldStack,
                                const std::shared_ptr<ViewController>& oldTop);
    void changeModelOnly(const StackChange& change);
    void placeComingView(const StackChange& change);
    void slide(StackChange change);
    // Puts the views in their places and makes the closing calls (at once or after the slide).
    void endChange(const StackChange& change);
    void finishMoves(const StackChange& change);
    Rect contentFrame() const;
    void layoutContent();
    void updateBar();
    void finishPending(uint64_t id);

    struct Pending {
        uint64_t id = 0;
        std::function<void()> finish;
    };

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::optional<Pending> pending_;
    uint64_t nextTransitionId_ = 1;
    std::function<void(ViewController&)> didShow_;
    bool barHidden_ = false;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

}  // namespace ui
