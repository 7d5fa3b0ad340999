/*
 * Keeps a stack of child view controllers and shows only the top one beneath a shared navigation
 * bar. Every push, pop, removal or replacement builds a new stack and hands it to changeStack.
 * changeStack first ends any running slide, joins new screens as children, swaps stack_ and drops
 * screens that left from below the top. It then either changes only the model or inserts the
 * incoming view, begins appearance calls, and ends the change at once or after a slide. pending_
 * holds a running slide's finishing step under an id, so a late animation completion does nothing
 * once the slide was ended early.
 */
#include "ui/NavigationController.h"

#include <algorithm>
#include <utility>

#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace ui {

namespace {

// The navigation controller's own view: lays the bar and the shown screen out again whenever
// its size changes (a container gives it its frame after it was built).
class NavigationContainerView : public View {
public:
    explicit NavigationContainerView(Rect frame) : View(frame) {}
    std::string typeName() const override { return "NavigationControllerView"; }
    // Only a size change calls onResize; a move leaves the layout alone.
    void setFrame(Rect frame) override {
        bool resized = frame.size != this->frame().size;
        View::setFrame(frame);
        if (resized && onResize) onResize();
    }
    std::function<void()> onResize;
};

bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* vc) {
    return std::any_of(list.begin(), list.end(), [vc](auto& item) { return item.get() == vc; });
}

}  // namespace

// The bar is built with the controller, before any view exists.
NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {
    bar_->setAppearance(NavigationBarAppearance::defaults());
}

std::shared_ptr<NavigationController> NavigationController::make(
    std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    // A null root leaves the stack empty.
    if (root) nav->setViewControllers({std::move(root)}, false);
    return nav;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

NavigationBar& NavigationController::navigationBar() {
    return *bar_;
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // Null or already stacked controllers are ignored; pushing a lower screen does not pop to it.
    if (!controller || contains(stack_, controller.get())) return;
    auto stack = stack_;
    stack.push_back(controller);
    changeStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root is never popped: with fewer than two screens nothing changes and nullptr is
    // returned.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    auto stack = stack_;
    stack.pop_back();
    changeStack(std::move(stack), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    if (it == stack_.end()) return {};
    // Returns the removed screens bottom to top; a controller not in the stack, or already on top,
    // changes nothing.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    if (popped.empty()) return {};
    changeStack(std::vector<std::shared_ptr<ViewController>>(stack_.begin(), it + 1), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(
    bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

bool NavigationController::removeViewController(const std::shared_ptr<ViewController>& controller,
                                                bool animated) {
    // The root and a lone screen cannot be removed; removing the top one uncovers the screen below
    // as a pop.
    if (stack_.size() < 2 || !controller || controller == stack_.front()) return false;
    auto stack = stack_;
    auto it = std::find(stack.begin(), stack.end(), controller);
    if (it == stack.end()) return false;
    stack.erase(it);
    changeStack(std::move(stack), animated);
    return true;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    // No screen twice, no null.
    std::vector<std::shared_ptr<ViewController>> stack;
    for (auto& vc : controllers) {
        // The first occurrence wins and the controller itself is dropped, so [A, null, B, A]
        // becomes [A, B].
        if (vc && !contains(stack, vc.get()) && vc.get() != this) stack.push_back(vc);
    }
    changeStack(std::move(stack), animated);
}

Rect NavigationController::contentFrame() const {
    auto v = viewIfLoaded();
    // Uses the main screen's size until the view is loaded; the height never goes below zero.
    Size size = v ? v->frame().size : Screen::main().size();
    double top = barHidden_ ? 0 : NavigationBar::kHeight;
    return {0, top, size.width, std::max(0.0, size.height - top)};
}

void NavigationController::setNavigationBarHidden(bool hidden) {
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    bar_->setHidden(hidden);
    layoutContent();
}

void NavigationController::layoutContent() {
    auto v = viewIfLoaded();
    if (!v) return;
    // The bar is resized even while a slide runs; only the content frame waits.
    bar_->setFrame({0, 0, v->frame().width(), NavigationBar::kHeight});
    if (pending_) return;  // the running slide places its views; completing it lays out again
    if (auto top = topViewController()) {
        if (auto topView = top->viewIfLoaded()) topView->setFrame(contentFrame());
    }
}

void NavigationController::loadView() {
    auto container = std::make_shared<NavigationContainerView>(Screen::main().bounds());
    container->setBackgroundColor(Color::white());
    // Resizing the container lays the bar and the content out again.
    container->onResize = weakCallback(this, [this] { layoutContent(); });
    setView(container);
    container->addSubview(bar_);
    if (auto top = topViewController()) {
        auto topView = top->view();
        // Index 0 keeps the top screen's view under the bar.
        container->insertSubview(topView, 0);
    }
    layoutContent();
    updateBar();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    auto top = topViewController();
    // Only a loaded top screen is reported; an unloaded one or an empty stack gives no children.
    if (top && top->isViewLoaded()) return {top};
    return {};
}

void NavigationController::updateBar() {
    std::shared_ptr<NavigationItem> topItem, backItem;
    std::string backTitle;
    if (auto top = topViewController()) {
        // The aliasing constructor shares the controller's ownership but points at its item, so
        // the bar's weak reference expires with the controller.
        topItem = std::shared_ptr<NavigationItem>(top, &top->navigationItem());
    }
    if (stack_.size() >= 2) {
        auto& below = stack_[stack_.size() - 2];
        backItem = std::shared_ptr<NavigationItem>(below, &below->navigationItem());
    }
    bar_->showItems(topItem, backItem);
    bar_->setBackAction(weakCallback(this, [this] {
        // Back taps during a running slide are ignored.
        if (!pending_) popViewController(true);
    }));
}

void NavigationController::completeTransition() {
    // Ends a running slide at once, settling its views and calls.
    if (pending_) finishPending(pending_->id);
}

void NavigationController::finishPending(uint64_t id) {
    if (!pending_ || pending_->id != id) return;  // finished early already
    // pending_ is cleared before finish runs, so endChange's layoutContent does not treat the
    // slide as still running.
    auto finish = std::move(pending_->finish);
    pending_.reset();
    // Holds the controller alive while finish runs.
    auto keep = shared_from_this();
    if (finish) finish();
}

// What one change of the stack moves, from its start to the end of its slide.
struct NavigationController::StackChange {
    std::shared_ptr<ViewController> from, to;  // the old and the new top
    std::shared_ptr<View> fromView, toView;
    std::vector<std::shared_ptr<ViewController>> added;
    bool fromLeaves = false;  // the old top is no longer in the stack
    bool push = false;        // the new top was not in the stack: it slides in over the old
    bool onScreen = false;    // appearance calls are made
    bool interaction = true;  // the container's touches before the slide took them
    Rect content;
    std::shared_ptr<View> container;
};

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack,
                                       bool animated) {
    // Keeps the controller alive through the whole change, including the callbacks it triggers.
    auto keep = shared_from_this();
    // A running slide is ended first, so its endChange works on the stack it started from.
    completeTransition();

    StackChange change;
    change.from = topViewController();
    change.to = stack.empty() ? nullptr : stack.back();
    // Joins new screens before stack_ is replaced, since newness is judged against the old stack.
    change.added = joinNewScreens(stack);
    auto oldStack = std::exchange(stack_, std::move(stack));
    change.fromLeaves = change.from && !contains(stack_, change.from.get());
    // Old screens other than the old top leave now; the old top's removal waits for finishMoves.
    releaseScreensBelowTop(oldStack, change.from);
    if (change.fromLeaves) change.from->willMoveToParent(nullptr);

    change.container = viewIfLoaded();
    // With the top unchanged or no view loaded, there is nothing to show or slide.
    if (change.from == change.to || !change.container) {
        changeModelOnly(change);
        return;
    }
    // From [A, B], setting [A, C] is a push and setting [A] is a pop.
    change.push = !contains(oldStack, change.to.get());
    change.onScreen =
        appearState() == AppearState::Appeared || appearState() == AppearState::Appearing;
    change.content = contentFrame();
    change.interaction = change.container->isUserInteractionEnabled();
    // The new top's view is loaded here; the old top's view is used only if it was already loaded.
    change.toView = change.to ? change.to->view() : nullptr;
    change.fromView = change.from ? change.from->viewIfLoaded() : nullptr;

    if (change.onScreen) {
        // Appearance calls begin only while this controller is appearing or appeared.
        if (change.from) change.from->beginAppearanceTransition(false, animated);
        if (change.to) change.to->beginAppearanceTransition(true, animated);
    }
    placeComingView(change);
    // The bar shows the new items from the start of the slide.
    updateBar();
    if (animated) {
        slide(std::move(change));
    } else {
        endChange(change);
    }
}

std::vector<std::shared_ptr<ViewController>> NavigationController::joinNewScreens(
    const std::vector<std::shared_ptr<ViewController>>& stack) {
    std::vector<std::shared_ptr<ViewController>> added;
    for (auto& vc : stack) {
        if (!contains(stack_, vc.get())) {
            addChild(vc);
            added.push_back(vc);
        }
    }
    return added;
}

void NavigationController::releaseScreensBelowTop(
    const std::vector<std::shared_ptr<ViewController>>& oldStack,
    const std::shared_ptr<ViewController>& oldTop) {
    // They never showed: they leave at once, without appearance calls.
    for (auto& vc : oldStack) {
        if (vc == oldTop || contains(stack_, vc.get())) continue;
        vc->willMoveToParent(nullptr);
        if (auto v = vc->viewIfLoaded()) v->removeFromSuperview();
        vc->removeFromParent();
    }
}

void NavigationController::finishMoves(const StackChange& change) {
    if (change.fromLeaves) change.from->removeFromParent();
    for (auto& vc : change.added) {
        // Screens whose parent is no longer this controller get no didMoveToParent.
        if (vc->parent().get() == this) vc->didMoveToParent(this);
    }
}

void NavigationController::changeModelOnly(const StackChange& change) {
    // Not on screen yet, or the top stays: only the model and the bar change.
    if (change.container && change.from != change.to && change.from) {
        if (auto v = change.from->viewIfLoaded()) v->removeFromSuperview();
    }
    finishMoves(change);
    if (change.container) updateBar();
}

void NavigationController::placeComingView(const StackChange& change) {
    if (!change.toView) return;
    // A push slides the new screen over the old one (under the bar); a pop uncovers the one
    // below.
    auto& subs = change.container->subviews();
    // The default position is just under the bar, so a pushed view covers the old one.
    auto at = std::find(subs.begin(), subs.end(), bar_);
    if (!change.push && change.fromView && change.fromView->superview()) {
        // A pop inserts beneath the old view while it is still attached, which then slides off to
        // uncover the new one.
        at = std::find(subs.begin(), subs.end(), change.fromView);
    }
    change.container->insertSubview(change.toView, static_cast<size_t>(at - subs.begin()));
}

void NavigationController::endChange(const StackChange& change) {
    if (change.fromView) {
        change.fromView->removeAllAnimations();
        change.fromView->removeFromSuperview();
        // Reset to the content frame so the view does not start offset when shown again.
        change.fromView->setFrame(change.content);
    }
    if (change.toView) {
        change.toView->removeAllAnimations();
        change.toView->setFrame(change.content);
    }
    // Restores the interaction state captured before the slide turned it off.
    change.container->setUserInteractionEnabled(change.interaction);
    // Ends the old top's transition only if one was begun.
    if (change.from && change.from->appearState() == AppearState::Disappearing) {
        change.from->endAppearanceTransition();
    }
    // The new top finishes appearing only if this controller itself is still appeared.
    if (change.to && change.onScreen && isAppeared()) change.to->endAppearanceTransition();
    finishMoves(change);
    layoutContent();
    if (didShow_ && change.to) didShow_(*change.to);
}

void NavigationController::slide(StackChange change) {
    uint64_t id = nextTransitionId_++;
    double width = change.container->frame().width();
    // With width 320, parallax is -96. A push moves the new view from x 320 to 0 and the old view
    // from 0 to -96. A pop moves the new view from -96 to 0 and the old view from 0 to 320.
    double parallax = -width * 0.3;
    Rect content = change.content;
    auto toView = change.toView;
    auto fromView = change.fromView;
    bool push = change.push;
    // Touches stay off until endChange restores them.
    change.container->setUserInteractionEnabled(false);
    // pending_ takes over the change, and endChange runs from finishPending, either on animation
    // completion or when completeTransition ends the slide early.
    pending_ = Pending{id, [this, change = std::move(change)] { endChange(change); }};
    if (toView) toView->setFrame(push ? content.offsetBy(width, 0) : content.offsetBy(parallax, 0));
    if (fromView) fromView->setFrame(content);
    View::animate(
        kTransitionDuration,
        [&] {
            if (toView) toView->setFrame(content);
            if (fromView) {
                fromView->setFrame(push ? content.offsetBy(parallax, 0)
                                        : content.offsetBy(width, 0));
            }
        },
        weakCallback(this, &NavigationController::finishPending, id));
}

}  // namespace ui
