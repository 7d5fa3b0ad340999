/*
 * An overlay that shows a spinner, text or both in a dark rounded box centred over a view. show
 * builds it, puts it on a window's overlay layer or directly in the view, lays it out and can fade
 * it in. hide and hideAfterDelay take it away, the latter through a run-loop timer. In Text mode
 * it is a toast that lets touches through; otherwise it blocks the covered view and takes the
 * keyboard from a field beneath it. Its subviews are attached lazily, once the object is
 * shared-owned.
 */
#include "ui/ProgressHUD.h"

#include <algorithm>

#include "ui/FirstResponder.h"
#include "ui/WeakCallback.h"
#include "ui/Window.h"

namespace ui {

namespace {
constexpr double kBoxPadding = 16;
constexpr double kSpinnerSize = 37;
constexpr double kMaxTextWidth = 240;
}  // namespace

// The parts are created here but not added. attachParts adds them later and skips while the object
// is not shared-owned, which it never is during construction.
ProgressHUD::ProgressHUD(Rect frame, Options options)
    : View(frame),
      mode_(options.mode),
      box_(std::make_shared<View>()),
      spinner_(ActivityIndicatorView::create(Rect(0, 0, kSpinnerSize, kSpinnerSize))),
      textLabel_(std::make_shared<Label>()) {
    box_->setBackgroundColor(Color::black().withAlpha(0.8));
    box_->setCornerRadius(10);
    spinner_->setHidden(mode_ == ProgressHUDMode::Text);
    textLabel_->setText(std::move(options.text));
    textLabel_->setTextColor(Color::white());
    textLabel_->setFont(Font::bold(16));
    textLabel_->setTextAlignment(TextAlignment::Center);
    textLabel_->setNumberOfLines(0);
}

ProgressHUD::~ProgressHUD() {
    if (hideTimer_) hideTimer_->invalidate();
}

void ProgressHUD::attachParts() {
    // Also skips once the box is already this view's child, so repeated layouts do not add the
    // parts again.
    if (weak_from_this().expired() || box_->superview().get() == this) return;
    addSubview(box_);
    box_->addSubview(spinner_);
    box_->addSubview(textLabel_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::show(const std::shared_ptr<View>& view, Options options) {
    if (!view) return nullptr;
    bool animated = options.animated;
    auto hud = std::make_shared<ProgressHUD>(view->bounds(), std::move(options));
    hud->attachParts();
    if (auto window = std::dynamic_pointer_cast<Window>(view)) {
        // Over a window it covers the window's whole frame from the origin, rather than the view's
        // bounds.
        hud->setFrame({0, 0, window->frame().width(), window->frame().height()});
        window->overlayLayer().addSubview(hud);
        window->bringLayersToFront();
    } else {
        view->addSubview(hud);
    }
    hud->setNeedsLayout();
    // Lays out at once so the box and its parts have their frames before the fade starts.
    hud->layoutIfNeeded();
    // An overlay that takes the view's touches takes its keys too: the field being edited under
    // it gives up the keyboard. A toast blocks nothing.
    if (hud->mode() != ProgressHUDMode::Text) {
        auto responder = FirstResponder::current();
        if (responder && responder->isDescendantOf(*view)) {
            FirstResponder::resignCurrent();
        }
    }
    if (animated) {
        // Starts fully transparent and animates to opaque over kFadeDuration.
        hud->setAlpha(0);
        View::animate(kFadeDuration, [hud] { hud->setAlpha(1); });
    }
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showText(const std::shared_ptr<View>& view,
                                                   std::string text, double seconds) {
    auto hud = show(view, {.text = std::move(text), .mode = ProgressHUDMode::Text});
    // A null view gives a null hud, which gets no timer.
    if (hud) hud->hideAfterDelay(seconds, true);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allFor(const View& view) {
    std::vector<std::shared_ptr<ProgressHUD>> found;
    auto collect = [&found](const View& parent) {
        for (auto& sub : parent.subviews()) {
            auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
            // Only direct children are checked, and a HUD whose isShowing is false is left out.
            if (hud && hud->isShowing()) found.push_back(hud);
        }
    };
    if (auto* window = dynamic_cast<const Window*>(&view)) {
        collect(const_cast<Window*>(window)->overlayLayer());
    } else {
        collect(view);
    }
    return found;
}

void ProgressHUD::hide(bool animated) {
    // A second hide does nothing. showing_ is cleared first, so a pending timer or a later call
    // finds it already gone.
    if (!showing_) return;
    showing_ = false;
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
    // Touches stop reaching it at once, even while it is still fading.
    setUserInteractionEnabled(false);
    if (!animated) {
        finishHide();
        return;
    }
    auto self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    View::animate(
        kFadeDuration, [self] { self->setAlpha(0); }, [self](bool) { self->finishHide(); });
}

void ProgressHUD::finishHide() {
    // Keeps the object alive through removeFromSuperview, in case the superview held its last
    // reference.
    auto keep = shared_from_this();
    removeFromSuperview();
}

void ProgressHUD::hideAfterDelay(double seconds, bool animated) {
    if (!showing_) return;
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_ = foundation::RunLoop::main().scheduleTimer(
        std::max(0.0, seconds), false, weakCallback(this, [this, animated] { hide(animated); }));
}

std::shared_ptr<View> ProgressHUD::hitTest(Point p) {
    // A toast lets touches through; the spinner overlay blocks the whole view it covers.
    if (mode_ == ProgressHUDMode::Text || !showing_) return nullptr;
    return View::hitTest(p);
}

void ProgressHUD::layoutSubviews() {
    attachParts();
    Rect b = bounds();
    bool hasText = !textLabel_->text().empty();
    bool spinning = mode_ == ProgressHUDMode::Indeterminate;
    Size textSize = hasText ? textLabel_->sizeThatFits({kMaxTextWidth, 0}) : Size{};
    // With a spinner and a 100×20 label, width = max(37, 100) + 32 = 132 and height = 37 + 20 + 8
    // + 32 = 97. A spinner alone gives 69×69, since width is raised to at least the height.
    double width = std::max(spinning ? kSpinnerSize : 0.0, textSize.width) + 2 * kBoxPadding;
    double height = (spinning ? kSpinnerSize : 0.0) + (hasText ? textSize.height : 0.0) +
                    (spinning && hasText ? 8 : 0) + 2 * kBoxPadding;
    if (spinning) width = std::max(width, height);
    box_->setFrame(
        {b.x() + (b.width() - width) / 2, b.y() + (b.height() - height) / 2, width, height});
    double y = kBoxPadding;
    if (spinning) {
        spinner_->setFrame({(width - kSpinnerSize) / 2, y, kSpinnerSize, kSpinnerSize});
        y += kSpinnerSize + 8;
    }
    textLabel_->setHidden(!hasText);
    // Child frames are in the box's own coordinates, so they start from 0 plus the padding.
    textLabel_->setFrame({(width - textSize.width) / 2, y, textSize.width, textSize.height});
}

ViewDescription ProgressHUD::describe() const {
    if (!isShowing()) return {.inside = ViewDescription::Inside::Skip};
    // The same text is both shown and listed as readable.
    return {.kind = mode() == ProgressHUDMode::Text ? ViewKind::Toast : ViewKind::Progress,
            .text = text(),
            .readable = {text()},
            .inside = ViewDescription::Inside::Skip};
}

}  // namespace ui
