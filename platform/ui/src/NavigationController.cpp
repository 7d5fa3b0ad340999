#include "ui/NavigationController.h"

#include <algorithm>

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

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {
    bar_->setAppearance(NavigationBarAppearance::defaults());
}

std::shared_ptr<NavigationController> NavigationController::make(
    std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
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
    if (!controller || contains(stack_, controller.get())) return;
    auto stack = stack_;
    stack.push_back(controller);
    changeStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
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
        if (vc && !contains(stack, vc.get()) && vc.get() != this) stack.push_back(vc);
    }
    changeStack(std::move(stack), animated);
}

Rect NavigationController::contentFrame() const {
    auto v = viewIfLoaded();
    Size size = v ? v->frame().size : Screen::main().size();
    double top = NavigationBar::kHeight;
    return {0, top, size.width, std::max(0.0, size.height - top)};
}

void NavigationController::layoutContent() {
    auto v = viewIfLoaded();
    if (!v) return;
    bar_->setFrame({0, 0, v->frame().width(), NavigationBar::kHeight});
    if (pending_) return;  // the running slide places its views; completing it lays out again
    if (auto top = topViewController()) {
        if (auto topView = top->viewIfLoaded()) topView->setFrame(contentFrame());
    }
}

void NavigationController::loadView() {
    auto container = std::make_shared<NavigationContainerView>(Screen::main().bounds());
    container->setBackgroundColor(Color::white());
    container->onResize = weakCallback(this, [this] { layoutContent(); });
    setView(container);
    container->addSubview(bar_);
    if (auto top = topViewController()) {
        auto topView = top->view();
        container->insertSubview(topView, 0);
    }
    layoutContent();
    updateBar();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    auto top = topViewController();
    if (top && top->isViewLoaded()) return {top};
    return {};
}

void NavigationController::updateBar() {
    std::shared_ptr<NavigationItem> topItem, backItem;
    std::string backTitle;
    if (auto top = topViewController()) {
        topItem = std::shared_ptr<NavigationItem>(top, &top->navigationItem());
    }
    if (stack_.size() >= 2) {
        auto& below = stack_[stack_.size() - 2];
        backItem = std::shared_ptr<NavigationItem>(below, &below->navigationItem());
    }
    bar_->showItems(topItem, backItem);
    bar_->setBackAction(weakCallback(this, [this] {
        if (!pending_) popViewController(true);
    }));
}

void NavigationController::completeTransition() {
    if (pending_) finishPending(pending_->id);
}

void NavigationController::finishPending(uint64_t id) {
    if (!pending_ || pending_->id != id) return;  // finished early already
    auto finish = std::move(pending_->finish);
    pending_.reset();
    auto keep = shared_from_this();
    if (finish) finish();
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack,
                                       bool animated) {
    auto keep = shared_from_this();
    completeTransition();

    auto oldStack = stack_;
    auto from = topViewController();
    auto to = stack.empty() ? nullptr : stack.back();

    std::vector<std::shared_ptr<ViewController>> added;
    for (auto& vc : stack) {
        if (!contains(oldStack, vc.get())) {
            addChild(vc);
            added.push_back(vc);
        }
    }
    stack_ = std::move(stack);

    // Screens taken off below the top never showed: they leave at once.
    bool fromLeaves = from && !contains(stack_, from.get());
    for (auto& vc : oldStack) {
        if (vc == from || contains(stack_, vc.get())) continue;
        vc->willMoveToParent(nullptr);
        if (auto v = vc->viewIfLoaded()) v->removeFromSuperview();
        vc->removeFromParent();
    }
    if (fromLeaves) from->willMoveToParent(nullptr);

    auto didMove = [this, added, from, fromLeaves] {
        if (fromLeaves) from->removeFromParent();
        for (auto& vc : added) {
            if (vc->parent().get() == this) vc->didMoveToParent(this);
        }
    };

    auto container = viewIfLoaded();
    if (from == to || !container) {
        // Not on screen yet (or the top stays): only the model and the bar change.
        if (container && from != to) {
            if (from) {
                if (auto v = from->viewIfLoaded()) v->removeFromSuperview();
            }
        }
        didMove();
        if (container) updateBar();
        return;
    }

    bool push = !contains(oldStack, to.get());
    bool onScreen =
        appearState() == AppearState::Appeared || appearState() == AppearState::Appearing;
    double width = container->frame().width();
    Rect content = contentFrame();

    std::shared_ptr<View> toView = to ? to->view() : nullptr;
    std::shared_ptr<View> fromView = from ? from->viewIfLoaded() : nullptr;
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    if (toView) {
        // A push slides the new screen over the old one; a pop uncovers the one below.
        size_t barIndex = 0;
        auto& subs = container->subviews();
        auto barAt = std::find(subs.begin(), subs.end(), bar_);
        barIndex = static_cast<size_t>(barAt - subs.begin());
        if (push || !fromView || !fromView->superview()) {
            container->insertSubview(toView, barIndex);
        } else {
            auto fromAt = std::find(subs.begin(), subs.end(), fromView);
            container->insertSubview(toView, static_cast<size_t>(fromAt - subs.begin()));
        }
    }
    updateBar();

    uint64_t id = nextTransitionId_++;
    bool interaction = container->isUserInteractionEnabled();
    auto finish = [this, from, to, fromView, toView, content, onScreen, interaction, didMove,
                   container] {
        if (fromView) {
            fromView->removeAllAnimations();
            fromView->removeFromSuperview();
            fromView->setFrame(content);
        }
        if (toView) {
            toView->removeAllAnimations();
            toView->setFrame(content);
        }
        container->setUserInteractionEnabled(interaction);
        if (from && from->appearState() == AppearState::Disappearing) {
            from->endAppearanceTransition();
        }
        if (to && onScreen && isAppeared()) to->endAppearanceTransition();
        didMove();
        layoutContent();
        if (didShow_ && to) didShow_(*to);
    };

    if (!animated) {
        finish();
        return;
    }

    pending_ = Pending{id, std::move(finish)};
    container->setUserInteractionEnabled(false);
    double parallax = -width * 0.3;
    if (toView) toView->setFrame(push ? content.offsetBy(width, 0) : content.offsetBy(parallax, 0));
    if (fromView) fromView->setFrame(content);
    View::animate(
        kTransitionDuration,
        [&] {
            if (toView) toView->setFrame(content);
            if (fromView)
                fromView->setFrame(push ? content.offsetBy(parallax, 0)
                                        : content.offsetBy(width, 0));
        },
        weakCallback(this, [this, id](bool) { finishPending(id); }));
}

}  // namespace ui
