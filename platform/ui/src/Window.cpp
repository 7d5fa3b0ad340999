/*
 * The root view of the screen. It holds a keyboard panel, an overlay layer and an alert layer,
 * which are attached as subviews on first use and kept above the root view controller's view. It
 * forwards appearance transitions to the root controller once the window is visible. It gathers
 * the rectangles to redraw each frame: explicit damage, views that asked to be displayed and views
 * in motion. It works out when the next frame is due, and it dispatches touches, including
 * simulated taps.
 */
#include "ui/Window.h"

#include <cmath>
#include <utility>
#include "foundation/RunLoop.h"

#include "ui/Application.h"
#include "ui/DisplayState.h"
#include "ui/Screen.h"
#include "ui/TouchSimulation.h"

namespace ui {

namespace {

// A layer that takes part in hit testing only through what it holds.
class PassThroughView : public View {
public:
    explicit PassThroughView(Rect frame, std::string kind) : View(frame), kind_(std::move(kind)) {}
    std::string typeName() const override { return kind_; }
    std::shared_ptr<View> hitTest(Point p) override {
        auto hit = View::hitTest(p);
        // A hit on the layer itself becomes none, so the touch goes on to the views beneath, while
        // a hit on something the layer holds is kept.
        return hit.get() == this ? nullptr : hit;
    }

private:
    std::string kind_;
};

// The phone's keyboard light grey.
const Color kKeyboardColor = Color::rgb(209, 213, 219);

Rect keyboardFrameIn(Rect window) {
    double height = Window::keyboardHeight(window.width());
    // A 375×667 window gets a keyboard of height 216 at {0, 451, 375, 216}.
    return {0, window.height() - height, window.width(), height};
}

// A plain panel that takes the touches landing on it and reads as nothing.
class KeyboardView : public View {
public:
    explicit KeyboardView(Rect frame) : View(frame) {
        setBackgroundColor(kKeyboardColor);
        setHidden(true);
    }
    std::string typeName() const override { return "Keyboard"; }
};

}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(Rect frame)
    : View(frame),
      keyboard_(std::make_shared<KeyboardView>(keyboardFrameIn(frame))),
      overlayLayer_(std::make_shared<PassThroughView>(Rect(0, 0, frame.width(), frame.height()),
                                                      "OverlayLayer")),
      alertLayer_(std::make_shared<PassThroughView>(Rect(0, 0, frame.width(), frame.height()),
                                                    "AlertLayer")) {
    // Every view added under the window finds it through its root.
    setWindowRecursively(this);
}

void Window::installLayers() {
    // Does nothing while no shared_ptr owns the window, as during construction. The layers are
    // then attached by the first accessor called later.
    if (weak_from_this().expired()) return;
    // The superview checks make repeat calls add nothing, so every accessor may call this.
    if (keyboard_->superview().get() != this) addSubview(keyboard_);
    if (overlayLayer_->superview().get() != this) addSubview(overlayLayer_);
    if (alertLayer_->superview().get() != this) addSubview(alertLayer_);
}

View& Window::overlayLayer() {
    installLayers();
    return *overlayLayer_;
}

View& Window::alertLayer() {
    installLayers();
    return *alertLayer_;
}

void Window::bringLayersToFront() {
    installLayers();
    bringSubviewToFront(keyboard_);
    bringSubviewToFront(overlayLayer_);
    // Leaves the alert layer on top, with the overlay under it and the keyboard under both.
    bringSubviewToFront(alertLayer_);
}

double Window::keyboardHeight(double screenWidth) {
    // Widths of 414 and up get 226; a 375-wide screen gets 216.
    return screenWidth >= 414 ? 226 : 216;
}

bool Window::isKeyboardShown() const {
    return !keyboard_->isHidden();
}

Rect Window::keyboardFrame() const {
    // A hidden keyboard reports an empty rectangle.
    return isKeyboardShown() ? keyboard_->frame() : Rect{};
}

void Window::setKeyboardShown(bool shown) {
    // Only showing needs the keyboard attached; hiding just sets the flag.
    if (shown) installLayers();
    keyboard_->setHidden(!shown);
}

void Window::setFrame(Rect frame) {
    View::setFrame(frame);
    Rect inside(0, 0, frame.width(), frame.height());
    // The layers live in the window's bounds, so they take a rectangle at origin zero whatever the
    // window's own origin.
    keyboard_->setFrame(keyboardFrameIn(inside));
    overlayLayer_->setFrame(inside);
    alertLayer_->setFrame(inside);
    if (root_) {
        // viewIfLoaded resizes the root view without forcing it to load.
        if (auto view = root_->viewIfLoaded()) view->setFrame(inside);
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the same controller again fires no transitions.
    if (controller == root_) return;
    auto old = root_;
    // The old controller's disappearance brackets the removal of its view, and only a visible
    // window sends it.
    if (old && visible_) old->beginAppearanceTransition(false, false);
    if (old) {
        if (auto view = old->viewIfLoaded()) view->removeFromSuperview();
    }
    if (old && visible_) old->endAppearanceTransition();
    root_ = std::move(controller);
    if (!root_) return;
    installLayers();
    auto view = root_->view();
    view->setFrame(bounds());
    if (visible_) root_->beginAppearanceTransition(true, false);
    // Index 0 keeps the root view under the keyboard and the layers.
    insertSubview(view, 0);
    if (visible_) root_->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    installLayers();
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    setHidden(false);
    // Focus and visibility are set on every call, but the root controller's appearance runs only
    // the first time.
    if (visible_) return;
    visible_ = true;
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

Window::~Window() {
    // A window made later at the same address must not take these views' requests for its own.
    for (auto& weak : askedToDisplay_) {
        // Only views still pointing at this window are cleared.
        if (auto view = weak.lock(); view && view->displayAskedOf_ == this) {
            view->displayAskedOf_ = nullptr;
        }
    }
}

void Window::addDamage(Rect rect) {
    damage_.add(rect.intersection(bounds()));
}

void Window::askToDisplay(std::weak_ptr<View> view) {
    // Duplicates are harmless: in takeDamage the first entry clears the view's mark, so later
    // entries for it are skipped.
    askedToDisplay_.push_back(std::move(view));
}

namespace {

// Where a view in motion may be drawn between now and its motion's end, in its superview's
// bounds coordinates: its drawn extent where its frame is, and where each frame animation
// takes it from and to.
Rect motionArea(const View& view) {
    Rect frame = view.frame();
    Rect extent = view.drawnExtent();
    // The extent is in the view's own coordinates; offsetting it by the frame origin moves it into
    // the superview's.
    Rect area = extent.offsetBy(frame.x(), frame.y());
    for (const auto& animation : view.animations()) {
        if (animation.property != "frame") continue;
        for (const auto* end : {&animation.from, &animation.to}) {
            if (const auto* rect = std::get_if<Rect>(end)) {
                // For each end that is a Rect, the extent is placed at that origin and joined with
                // the rectangle itself; ends of other types add nothing.
                area = area.unionWith(extent.offsetBy(rect->x(), rect->y())).unionWith(*rect);
            }
        }
    }
    return area;
}

}  // namespace

DamageRegion Window::takeDamage(double time) {
    // Keeps the window alive through layout and display callbacks.
    auto keep = shared_from_this();
    layoutIfNeeded();
    // The list is emptied first, so views that ask again while being damaged wait for the next
    // frame.
    for (auto& weak : std::exchange(askedToDisplay_, {})) {
        auto view = weak.lock();
        // Skips views that are gone, that asked another window since, or that an earlier duplicate
        // entry already handled.
        if (!view || view->displayAskedOf_ != this) continue;
        view->displayAskedOf_ = nullptr;
        if (view->window() != this) continue;
        view->damageDrawnArea();
    }
    for (const auto& motion : DisplayState::motions(lastFrameTime_)) {
        auto view = motion.view.lock();
        if (!view || view->window() != this) continue;
        auto parent = view->superview();
        Rect area = motionArea(*view);
        // A view without a superview falls back to its own drawn extent.
        damage_.add((parent ? parent->rectInWindow(area) : view->rectInWindow(view->drawnExtent()))
                        .intersection(bounds()));
    }
    // Set only after motions were read with the previous frame time.
    lastFrameTime_ = time;
    return std::exchange(damage_, {});
}

double Window::nextFrameTime(double now) const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& motion : DisplayState::motions(lastFrameTime_)) {
        auto view = motion.view.lock();
        if (!view || view->window() != this || view->rectInWindow(view->bounds()).isEmpty()) {
            continue;
        }
        // A frame is due at once when a motion has no step, has already ended, or when no frame
        // has been drawn yet.
        if (motion.step <= 0 || motion.end <= now || std::isinf(lastFrameTime_)) return now;
        // The next change after the last frame drawn.
        double change = (std::floor(lastFrameTime_ / motion.step) + 1) * motion.step;
        next = std::min(next, std::min(change, motion.end));
    }
    // Stays infinite when nothing in this window is moving.
    return next;
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

std::shared_ptr<View> Window::sendTouch(const Touch& touch) {
    auto keep = shared_from_this();
    layoutIfNeeded();
    // Layout runs first, so hit testing sees the current frames.
    return dispatcher_.dispatch(keep, touch);
}

std::shared_ptr<View> Window::tap(Point point) {
    auto& loop = foundation::RunLoop::main();
    auto hit = sendTouch({point, TouchPhase::Began, loop.now()});
    // The loop's clock moves by the tap's duration between the two phases; the view returned is
    // the one hit when the touch began.
    loop.advance(TouchSimulation::kTapDuration);
    sendTouch({point, TouchPhase::Ended, loop.now()});
    return hit;
}

}  // namespace ui
