/*
 * A pull-to-refresh control placed inside a scroll view, with header and footer variants that
 * differ in which edge they measure, inset and rest at. The scroll view reports scrolls and drag
 * ends. Once the pull passes kHeight the state becomes Pulling, and letting go starts a refresh. A
 * refresh holds kHeight of extra inset so the control stays visible, and posts the refreshing
 * action to the main run loop. endRefreshing removes that inset and brings the content back within
 * its edges. Every state change updates the label from per-state titles and shows the spinner only
 * while refreshing.
 */
#include "ui/RefreshControl.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "ui/ScrollView.h"

namespace ui {

namespace {
constexpr double kSpinnerSize = 20;
constexpr double kSpinnerGap = 10;
}  // namespace

// Starts with zero width and kHeight tall; place gives it its width from the scroll view.
RefreshControl::RefreshControl() : View(Rect{0, 0, 0, kHeight}) {}

void RefreshControl::attachParts() {
    // label_ also marks that the parts exist, so they are built only once.
    if (label_) return;
    label_ = std::make_shared<Label>();
    label_->setFont(Font::system(14));
    label_->setTextColor(Color::gray(0.4));
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(label_);
    spinner_ = ActivityIndicatorView::create(Rect{0, 0, kSpinnerSize, kSpinnerSize});
    spinner_->setHidden(true);
    addSubview(spinner_);
}

ScrollView* RefreshControl::scrollView() const {
    // Null when the superview is not a scroll view; start and endRefreshing then leave insets
    // alone.
    return dynamic_cast<ScrollView*>(superview().get());
}

void RefreshControl::setTitle(std::string title, RefreshState state) {
    titles_[state] = std::move(title);
    // Re-applies the current state when its title changes, so the label updates at once.
    if (state == state_) setState(state_);
}

std::string RefreshControl::title(RefreshState state) const {
    auto found = titles_.find(state);
    return found == titles_.end() ? "" : found->second;
}

void RefreshControl::setState(RefreshState state) {
    attachParts();
    state_ = state;
    label_->setText(currentTitle());
    spinner_->setHidden(state != RefreshState::Refreshing);
    setNeedsLayout();
}

void RefreshControl::layoutSubviews() {
    attachParts();
    Rect box = bounds();
    label_->setFrame({0, 0, box.width(), box.height()});
    double textWidth = label_->sizeThatFits({}).width;
    // The spinner sits kSpinnerGap left of the centred text. With width 320 and text 100 wide, x =
    // 160 − 50 − 10 − 20 = 80; text too wide for that room pins it at 0.
    double x = box.width() / 2 - textWidth / 2 - kSpinnerGap - kSpinnerSize;
    spinner_->setFrame(
        {std::max(0.0, x), (box.height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize});
}

void RefreshControl::scrollViewDidScroll(ScrollView& scroll) {
    // Scrolling never leaves Refreshing or NoMoreData; only calls do.
    if (state_ == RefreshState::Refreshing || state_ == RefreshState::NoMoreData) return;
    if (!scroll.isDragging() || isHidden()) return;
    // Pulling back under kHeight before letting go returns to Idle.
    RefreshState now =
        pulledDistance(scroll) >= kHeight ? RefreshState::Pulling : RefreshState::Idle;
    if (now != state_) setState(now);
}

bool RefreshControl::scrollViewWillEndDragging(ScrollView&) {
    // Returns true only when letting go of a full pull starts a refresh.
    if (state_ != RefreshState::Pulling || isHidden()) return false;
    start(false);
    return true;
}

void RefreshControl::beginRefreshing() {
    if (state_ == RefreshState::Refreshing || state_ == RefreshState::NoMoreData) return;
    start(true);
}

void RefreshControl::start(bool revealAnimated) {
    setState(RefreshState::Refreshing);
    // A list begun by code before it is shown (as its screen loads) opens where it will stay:
    // nothing was pulled, so nothing is revealed and nothing snaps back when it ends.
    auto* scroll = scrollView();
    bool quiet = revealAnimated && scroll && scroll->window() == nullptr;
    // holdsInset_ makes the inset be added once per refresh, however often start runs. A pull
    // passes revealAnimated false, so a pull is never quiet.
    if (scroll && !quiet && !holdsInset_) {
        holdsInset_ = true;
        addInset(*scroll, kHeight);
        if (revealAnimated) {
            Point offset = scroll->contentOffset();
            scroll->setContentOffset({offset.x, restingOffset(*scroll)}, true);
        }
    }
    // After the drag has ended, so an action that ends at once finds the control at rest.
    std::weak_ptr<View> weak = weak_from_this();
    // The action runs on a later run-loop turn and only if the control is still refreshing, so an
    // endRefreshing before then skips it. It is copied before the call, so the action may replace
    // action_ while running.
    foundation::RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<RefreshControl>(weak.lock());
        if (self && self->state_ == RefreshState::Refreshing && self->action_) {
            auto action = self->action_;
            action();
        }
    });
}

void RefreshControl::endRefreshing() {
    // Also accepted while Pulling, which resets the label; holdsInset_ then decides whether any
    // inset is removed.
    if (state_ != RefreshState::Refreshing && state_ != RefreshState::Pulling) return;
    setState(RefreshState::Idle);
    auto* scroll = scrollView();
    if (!scroll || !holdsInset_) return;
    holdsInset_ = false;
    addInset(*scroll, -kHeight);
    // The content goes back within its edges unless a finger holds it.
    if (scroll->isDragging()) return;
    Point offset = scroll->contentOffset();
    Point min = scroll->minimumContentOffset();
    Point max = scroll->maximumContentOffset();
    // The offset is clamped into the new range: an offset of −60 with a minimum of 0 animates back
    // to 0.
    double y = std::clamp(offset.y, min.y, max.y);
    if (y != offset.y) scroll->setContentOffset({offset.x, y}, true);
}

std::shared_ptr<RefreshHeader> RefreshHeader::make(Action action) {
    auto header = std::shared_ptr<RefreshHeader>(new RefreshHeader());
    header->setRefreshingAction(std::move(action));
    header->setState(RefreshState::Idle);
    return header;
}

double RefreshHeader::pulledDistance(const ScrollView& scroll) const {
    // How far the top has been dragged past its inset: with a top inset of 64 and an offset of
    // −130, 66 has been pulled.
    return -scroll.contentInset().top - scroll.contentOffset().y;
}

void RefreshHeader::addInset(ScrollView& scroll, double amount) const {
    EdgeInsets insets = scroll.contentInset();
    insets.top += amount;
    scroll.setContentInset(insets);
}

double RefreshHeader::restingOffset(const ScrollView& scroll) const {
    // At rest the header is fully revealed: the offset is minus the top inset, which then includes
    // kHeight.
    return -scroll.contentInset().top;
}

void RefreshHeader::place(ScrollView& scroll) {
    // Sits just above the content, in the band that negative offsets reveal.
    setFrame({0, -kHeight, scroll.bounds().width(), kHeight});
}

std::shared_ptr<RefreshFooter> RefreshFooter::make(Action action) {
    auto footer = std::shared_ptr<RefreshFooter>(new RefreshFooter());
    footer->setRefreshingAction(std::move(action));
    footer->setState(RefreshState::Idle);
    return footer;
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    endRefreshing();
    // endRefreshing sets Idle and drops the inset first; NoMoreData then stays until
    // resetNoMoreData.
    setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
    if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

double RefreshFooter::pulledDistance(const ScrollView& scroll) const {
    // How far the content has been dragged past its bottom-most offset.
    return scroll.contentOffset().y - scroll.maximumContentOffset().y;
}

void RefreshFooter::addInset(ScrollView& scroll, double amount) const {
    EdgeInsets insets = scroll.contentInset();
    insets.bottom += amount;
    scroll.setContentInset(insets);
}

double RefreshFooter::restingOffset(const ScrollView& scroll) const {
    return scroll.maximumContentOffset().y;
}

void RefreshFooter::place(ScrollView& scroll) {
    // Just below the content, or below the visible area while the content is shorter.
    EdgeInsets insets = scroll.contentInset();
    // The footer's own held inset is taken back out of the bottom inset, so holding it does not
    // move the footer.
    double visible = scroll.bounds().height() - insets.top - (insets.bottom - heldInset());
    double y = std::max(scroll.contentSize().height, visible);
    setFrame({0, y, scroll.bounds().width(), kHeight});
}

ViewDescription RefreshControl::describe() const {
    // Read only while it shows: pulled into sight, or refreshing.
    std::string title = currentTitle();
    return {.kind = ViewKind::Refresh,
            .text = title,
            .readable = {title},
            .inside = ViewDescription::Inside::Skip,
            .tap = ViewDescription::Tap::Never};
}

}  // namespace ui
