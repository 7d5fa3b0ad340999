/*
 * Draws a navigation bar from two weakly held items: the top screen's item and the item of the
 * screen below it. Any change of appearance, items, size or a watched item removes every subview
 * and rebuilds them in rebuild(). It places left buttons from the left margin, then a back button
 * when no left button shows, then right buttons from the right margin, and finally the title in
 * the room left between them. listen() sets rebuild as the change handler on both items and on the
 * top item's bar button items. It clears those handlers again before the items change or the bar
 * is destroyed.
 */
#include "ui/NavigationBar.h"

#include <algorithm>

#include "ui/Screen.h"
#include "ui/SystemTexts.h"
#include "ui/WeakCallback.h"

namespace ui {

namespace {
// The part of the bar below the status bar, where buttons and title are centred vertically.
constexpr double kBarHeight = NavigationBar::kHeight - NavigationBar::kStatusBarHeight;
constexpr double kMinimumButtonWidth = 32;
}  // namespace

// Spans the main screen's width and the full height, status bar included.
NavigationBar::NavigationBar() : View(Rect(0, 0, Screen::main().width(), kHeight)) {
    setBackgroundColor(appearance_.barTintColor);
}

NavigationBar::~NavigationBar() {
    // Items outlive the bar when their screen does; they must not call into a dead bar.
    listen(false);
}

void NavigationBar::setAppearance(const NavigationBarAppearance& appearance) {
    appearance_ = appearance;
    rebuild();
}

void NavigationBar::showItems(std::shared_ptr<NavigationItem> top,
                              std::shared_ptr<NavigationItem> below) {
    // Handlers are cleared while top_ and below_ still name the old items; rebuild then listens to
    // the new ones.
    listen(false);
    top_ = top;
    below_ = below;
    rebuild();
}

void NavigationBar::setFrame(Rect frame) {
    // Only a size change rebuilds; moving the bar keeps its subviews.
    bool resized = frame.size != this->frame().size;
    View::setFrame(frame);
    if (resized) rebuild();
}

std::string NavigationBar::title() const {
    // Empty when the top item supplies its own title view, since rebuild then makes no label.
    return titleLabel_ ? titleLabel_->text() : std::string();
}

std::string NavigationBar::backButtonTitle() const {
    // The title is chosen in this order: the below item's back item title, then the below item's
    // title, then the system Back text; it is empty when there is no screen below.
    auto below = below_.lock();
    if (!below) return "";
    if (auto back = below->backBarButtonItem()) return back->title();
    if (!below->title().empty()) return below->title();
    return SystemTexts::text(SystemText::Back);
}

void NavigationBar::listen(bool on) {
    // Clears every handler set by the previous call, including those on items no longer in the top
    // item's lists.
    for (auto& weak : listened_) {
        if (auto item = weak.lock()) item->setChangeHandler(nullptr);
    }
    listened_.clear();
    auto top = top_.lock();
    auto below = below_.lock();
    if (top) top->setChangeHandler(nullptr);
    if (below) below->setChangeHandler(nullptr);
    // Stops after clearing when turning off, or when the bar is not owned by a shared_ptr and
    // weak_from_this() has nothing to refer to.
    if (!on || weak_from_this().expired()) return;
    auto again = weakCallback(this, [this] { rebuild(); });
    if (top) {
        top->setChangeHandler(again);
        // Only the top item's buttons are watched; of the below item, only its own changes are.
        for (auto* side : {&top->leftBarButtonItems(), &top->rightBarButtonItems()}) {
            for (auto& item : *side) {
                if (!item) continue;
                item->setChangeHandler(again);
                listened_.push_back(item);
            }
        }
    }
    if (below) below->setChangeHandler(again);
}

std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItemPtr& item) {
    // A custom view is used as is; otherwise a system button is built from the item's title,
    // image, tint, enabled state and tag.
    if (auto custom = item->customView()) return custom;
    auto button = std::make_shared<Button>(ButtonType::System);
    if (!item->title().empty()) button->setTitle(item->title());
    if (item->image()) button->setImage(item->image());
    Color tint = item->tintColor().value_or(appearance_.tintColor);
    button->setTitleColor(tint);
    // The disabled title colour is the tint at 40% of its alpha.
    button->setTitleColor(tint.withAlpha(tint.alpha * 0.4), ControlState::Disabled);
    button->setEnabled(item->isEnabled());
    button->setTag(item->tag());
    std::weak_ptr<BarButtonItem> weak = item;
    // The weak capture keeps the button from owning the item; a tap after the item is gone does
    // nothing.
    button->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
        if (auto strong = weak.lock()) strong->perform();
    });
    Size fit = button->sizeThatFits({0, 0});
    // Width is at least kMinimumButtonWidth, so a 20-wide fit becomes 32; height is the full
    // kBarHeight.
    button->setFrame({0, 0, std::max(fit.width, kMinimumButtonWidth), kBarHeight});
    return button;
}

void NavigationBar::rebuild() {
    // Iterates a copy because removing a subview changes the list being walked.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews())) sub->removeFromSuperview();
    titleLabel_.reset();
    backButton_.reset();
    shownLeft_.clear();
    shownRight_.clear();
    shownLeftViews_.clear();
    shownRightViews_.clear();
    setBackgroundColor(appearance_.barTintColor);
    // Re-listens before the early return, so handlers follow the current items even when nothing
    // is drawn.
    listen(true);

    auto top = top_.lock();
    if (!top) return;
    double width = frame().width();
    // Centres a view in the part below the status bar: a view 10 shorter than kBarHeight sits 5
    // below the status bar.
    auto place = [](View& view, double x) {
        Rect f = view.frame();
        view.setFrame({x, kStatusBarHeight + (kBarHeight - f.height()) / 2, f.width(), f.height()});
    };

    // left is the next free x; after each view it moves past that view and one margin.
    double left = kMargin;
    for (auto& item : top->leftBarButtonItems()) {
        if (!item || item->isHidden()) continue;
        auto view = viewForItem(item);
        place(*view, left);
        left += view->frame().width() + kMargin;
        addSubview(view);
        shownLeft_.push_back(item);
        shownLeftViews_.push_back(view);
    }
    // The back button appears only when no left item is shown, a screen below still exists and the
    // top item does not hide it.
    if (shownLeft_.empty() && below_.lock() && !top->hidesBackButton()) {
        backButton_ = std::make_shared<Button>(ButtonType::System);
        backButton_->setName(kBackButtonName);
        auto arrow = Image::named("nav_back");
        // Falls back to a blank 12 by 21 image when the named one is missing.
        backButton_->setImage(arrow ? arrow : Image::blank({12, 21}, "nav_back"));
        std::string backTitle = backButtonTitle();
        if (!backTitle.empty()) backButton_->setTitle(backTitle);
        backButton_->setTitleColor(appearance_.tintColor);
        backButton_->addAction(ControlEvent::TouchUpInside, weakCallback(this, [this](Control&) {
                                   // The action is copied before the call because popping runs
                                   // updateBar, which replaces backAction_ while it runs.
                                   auto action = backAction_;
                                   if (action) action();
                               }));
        Size fit = backButton_->sizeThatFits({0, 0});
        backButton_->setFrame({0, 0, std::max(fit.width, kMinimumButtonWidth), kBarHeight});
        place(*backButton_, left);
        left += backButton_->frame().width() + kMargin;
        addSubview(backButton_);
    }

    // right is the edge of the free space; the first right item sits rightmost and later ones move
    // inward.
    double right = width - kMargin;
    for (auto& item : top->rightBarButtonItems()) {
        if (!item || item->isHidden()) continue;
        auto view = viewForItem(item);
        right -= view->frame().width();
        place(*view, right);
        right -= kMargin;
        addSubview(view);
        shownRight_.push_back(item);
        shownRightViews_.push_back(view);
    }

    // The title is centred on the bar when it fits there, else in the room between the sides.
    std::shared_ptr<View> titleView = top->titleView();
    if (!titleView) {
        titleLabel_ = std::make_shared<Label>();
        titleLabel_->setName(kTitleName);
        titleLabel_->setText(top->title());
        titleLabel_->setFont(appearance_.titleTextAttributes.font);
        titleLabel_->setTextColor(appearance_.titleTextAttributes.color);
        titleLabel_->setTextAlignment(TextAlignment::Center);
        Size fit = titleLabel_->sizeThatFits({0, 0});
        titleLabel_->setFrame({0, 0, fit.width, std::min(fit.height, kBarHeight)});
        titleView = titleLabel_;
    }
    // room is zero when the sides overlap, which shrinks the title to zero width.
    double room = std::max(0.0, right - left);
    Rect f = titleView->frame();
    double w = std::min(f.width(), room);
    // The title is centred when it fits, else pushed inside the sides. With width 320, left 80,
    // right 300 and w 100, x is 110; with w 200, x would be 60 and is clamped up to 80.
    double x = std::clamp(width / 2 - w / 2, left, std::max(left, right - w));
    titleView->setFrame({x, kStatusBarHeight + (kBarHeight - f.height()) / 2, w, f.height()});
    addSubview(titleView);
}

ViewDescription NavigationBar::describe() const {
    // Read apart, as the screen's first line.
    return {.inside = ViewDescription::Inside::Skip};
}

}  // namespace ui
