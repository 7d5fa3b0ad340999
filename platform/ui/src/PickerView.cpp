/*
 * A wheel picker in which each component is a Wheel whose row count comes lazily from the data
 * source and whose titles come from the delegate. A wheel's shown position is its drag position,
 * an eased turn between two rows, or its selected row. A pan gesture, installed once the view is
 * shared-owned, drags one wheel and settles it on a row, carried further by a flick. A tap above
 * or below the selection band steps straight to that row. Changes made by a person go through
 * settleByPerson, which tells the delegate; selectRow from code does not.
 */
#include "ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/DisplayState.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"
#include "ui/PanGestureRecognizer.h"

namespace ui {

namespace {
// How far a flick carries a wheel: its speed times this many seconds.
constexpr double kFlickCarry = 0.15;
// The height a picker takes when asked what fits.
constexpr double kNaturalHeight = 216;

double now() {
    return foundation::RunLoop::main().now();
}

// Starts fast and slows down, as a wheel coming to rest.
double easeOut(double t) {
    // t runs from 0 to 1; at t = 0.5 the wheel has covered 0.75 of the way.
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

PickerView::~PickerView() = default;

LayoutType PickerView::layoutType() {
    using namespace LayoutProperty;
    return {
        .name = "PickerView",
        .base = "View",
        .maker = [] { return std::make_shared<PickerView>(); },
        .properties = {
            {"showsSelectionIndicator",
             property<PickerView>(kBool, "true or false",
                                  [](PickerView& p, bool b) { p.setShowsSelectionIndicator(b); })},
        }};
}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsDisplay();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    setNeedsDisplay();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    showsSelectionIndicator_ = shows;
    setNeedsDisplay();
}

void PickerView::keepWithinRows(Wheel& wheel) {
    // A wheel with no rows holds -1 as its selection; otherwise the selection is pulled inside
    // 0..rows-1.
    int selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
    if (selected == wheel.selected) return;
    // The row moved under the wheel: a turn or drag towards the old one is over.
    wheel.selected = selected;
    wheel.duration = 0;
    wheel.dragging = false;
}

void PickerView::loadIfNeeded() const {
    if (!loaded_) load();
}

// This is called from const readers, so it casts away const to pass the view to the data source
// and to mark it for redraw. loaded_ is set first, so a data source that asks this view for counts
// while loading does not start a second load.
void PickerView::load() const {
    loaded_ = true;
    auto& self = const_cast<PickerView&>(*this);
    int components = dataSource_ ? std::max(0, dataSource_->numberOfComponents(self)) : 0;
    // Resizing keeps the selections of components that remain; added wheels start
    // default-constructed.
    wheels_.resize(static_cast<size_t>(components));
    for (int c = 0; c < components; ++c) {
        auto& wheel = wheels_[static_cast<size_t>(c)];
        wheel.rows = std::max(0, dataSource_->numberOfRows(self, c));
        keepWithinRows(wheel);
    }
    self.setNeedsDisplay();
}

int PickerView::numberOfComponents() const {
    loadIfNeeded();
    return static_cast<int>(wheels_.size());
}

int PickerView::numberOfRows(int component) const {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return 0;
    return wheels_[static_cast<size_t>(component)].rows;
}

std::string PickerView::titleForRow(int row, int component) const {
    // A row out of range, or a missing delegate, gives an empty title without calling the
    // delegate.
    if (!delegate_ || row < 0 || row >= numberOfRows(component)) return {};
    return delegate_->titleForRow(const_cast<PickerView&>(*this), row, component);
}

int PickerView::selectedRow(int component) const {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return -1;
    return wheels_[static_cast<size_t>(component)].selected;
}

void PickerView::selectRow(int row, int component, bool animated) {
    int rows = numberOfRows(component);
    if (rows == 0) return;
    // The turn starts from where the wheel is drawn right now, so a selection made mid-turn or
    // mid-drag continues from there.
    turnTo(component, std::clamp(row, 0, rows - 1), wheelPosition(component, now()), animated);
}

void PickerView::reloadAllComponents() {
    load();
}

void PickerView::reloadComponent(int component) {
    loadIfNeeded();
    // Unlike reloadAllComponents, this keeps the number of components and asks for only this
    // wheel's row count.
    if (component < 0 || component >= static_cast<int>(wheels_.size()) || !dataSource_) return;
    auto& wheel = wheels_[static_cast<size_t>(component)];
    wheel.rows = std::max(0, dataSource_->numberOfRows(*this, component));
    keepWithinRows(wheel);
    setNeedsDisplay();
}

bool PickerView::chooseRow(int row, int component) {
    if (row < 0 || row >= numberOfRows(component)) return false;
    // Unlike selectRow, this rejects out-of-range rows instead of clamping them, and tells the
    // delegate through settleByPerson.
    settleByPerson(component, row, wheelPosition(component, now()));
    return true;
}

void PickerView::turnTo(int component, int row, double fromPosition, bool animated) {
    auto& wheel = wheels_[static_cast<size_t>(component)];
    wheel.selected = row;
    wheel.dragging = false;
    wheel.duration = 0;
    // A wheel already at the row does not animate; duration stays 0, so wheelPosition reports the
    // selected row at once.
    if (animated && fromPosition != row) {
        wheel.from = fromPosition;
        wheel.to = row;
        wheel.start = now();
        wheel.duration = kSettleDuration;
        // The loop counts the turn as an animation (settling waits for it), and a window that
        // shows the picker draws it turning until it ends.
        DisplayState::noteMotion(*this, wheel.start + kSettleDuration);
        std::weak_ptr<View> weak = weak_from_this();
        // This last redraw when the turn ends draws the wheel at rest. The weak reference lets the
        // view be destroyed before then.
        foundation::RunLoop::main().addAnimation(wheel.start + kSettleDuration, [weak] {
            if (auto self = weak.lock()) self->setNeedsDisplay();
        });
    }
    setNeedsDisplay();
}

void PickerView::settleByPerson(int component, int row, double fromPosition) {
    // before is read ahead of turnTo changing the selection, so the delegate hears only of a real
    // change.
    int before = selectedRow(component);
    turnTo(component, row, fromPosition, true);
    if (row != before && delegate_) {
        // Holds the picker alive while the delegate runs, even if the delegate drops its own
        // reference.
        auto keep = shared_from_this();
        delegate_->didSelectRow(*this, row, component);
    }
}

double PickerView::wheelPosition(int component, double time) const {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return 0;
    const auto& wheel = wheels_[static_cast<size_t>(component)];
    if (wheel.dragging) return wheel.dragPosition;
    // During a turn the position runs from `from` to `to`. With from 2, to 5 and half the duration
    // gone, it is 2 + 3 × 0.75 = 4.25. Otherwise it is the selected row, or 0 for an empty wheel.
    if (wheel.duration > 0 && time < wheel.start + wheel.duration) {
        double t = std::clamp((time - wheel.start) / wheel.duration, 0.0, 1.0);
        return wheel.from + (wheel.to - wheel.from) * easeOut(t);
    }
    return std::max(0, wheel.selected);
}

Rect PickerView::rectForComponent(int component) const {
    int count = numberOfComponents();
    if (component < 0 || component >= count) return {};
    auto& self = const_cast<PickerView&>(*this);
    std::vector<double> widths(static_cast<size_t>(count), 0);
    double given = 0;
    int open = 0;
    for (int c = 0; c < count; ++c) {
        double w = delegate_ ? delegate_->widthForComponent(self, c) : 0;
        widths[static_cast<size_t>(c)] = std::max(0.0, w);
        if (w > 0) {
            given += w;
        } else {
            ++open;
        }
    }
    Rect box = bounds();
    // Components given a positive width by the delegate keep it; the others share what is left of
    // the bounds equally. With bounds 300 wide and widths 100, 0, 0, each open component gets 100.
    // The group is centred when it is narrower than the bounds.
    double share = open > 0 ? std::max(0.0, box.width() - given) / open : 0;
    double total = given + share * open;
    double x = box.x() + std::max(0.0, (box.width() - total) / 2);
    for (int c = 0; c < count; ++c) {
        double w = widths[static_cast<size_t>(c)] > 0 ? widths[static_cast<size_t>(c)] : share;
        if (c == component) return {x, box.y(), w, box.height()};
        x += w;
    }
    return {};
}

Rect PickerView::selectionBand() const {
    Rect box = bounds();
    return {box.x(), box.midY() - kRowHeight / 2, box.width(), kRowHeight};
}

int PickerView::componentAt(Point local) const {
    for (int c = 0; c < numberOfComponents(); ++c) {
        Rect r = rectForComponent(c);
        // Only x decides the component, so a touch anywhere in a column counts.
        if (local.x >= r.x() && local.x < r.maxX()) return c;
    }
    return -1;
}

void PickerView::layoutSubviews() {
    loadIfNeeded();
    View::layoutSubviews();
}

Size PickerView::sizeThatFits(Size size) const {
    return {size.width, kNaturalHeight};
}

std::shared_ptr<View> PickerView::hitTest(Point p) {
    installPan();
    return View::hitTest(p);
}

void PickerView::didMoveToSuperview() {
    installPan();
    View::didMoveToSuperview();
}

void PickerView::installPan() {
    // Both hitTest and didMoveToSuperview call this. It does nothing once the pan exists, or while
    // weak_from_this is empty because the view is not yet held by a shared pointer.
    if (pan_ || weak_from_this().expired()) return;
    std::weak_ptr<View> weak = weak_from_this();
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<PickerView>(weak.lock())) {
            self->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
        }
    });
    // Wheels turn up and down; a sideways drag is left to whatever holds the picker.
    pan_->setShouldBegin([](const PanGestureRecognizer& pan) {
        Point t = pan.translation();
        // Ties count as vertical, so an exactly diagonal drag still begins.
        return std::abs(t.y) >= std::abs(t.x);
    });
    addGestureRecognizer(pan_);
}

void PickerView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureState::Began: {
            panComponent_ = componentAt(pan.locationInView(this));
            // A drag over no component (-1, which numberOfRows answers with 0) or over an empty
            // wheel is ignored for the rest of the gesture.
            if (numberOfRows(panComponent_) == 0) {
                panComponent_ = -1;
                break;
            }
            panStart_ = wheelPosition(panComponent_, now());
            auto& wheel = wheels_[static_cast<size_t>(panComponent_)];
            wheel.dragging = true;
            wheel.dragPosition = panStart_;
            break;
        }
        case GestureState::Changed: {
            if (panComponent_ < 0 || panComponent_ >= numberOfComponents()) break;
            auto& wheel = wheels_[static_cast<size_t>(panComponent_)];
            if (!wheel.dragging) break;
            // Dragging up (negative translation) moves to later rows, one row per kRowHeight of
            // movement, clamped to the first and last row.
            wheel.dragPosition = std::clamp(panStart_ - pan.translation().y / kRowHeight, 0.0,
                                            static_cast<double>(wheel.rows - 1));
            setNeedsDisplay();
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            if (panComponent_ < 0 || panComponent_ >= numberOfComponents()) break;
            auto& wheel = wheels_[static_cast<size_t>(panComponent_)];
            if (!wheel.dragging) break;
            double at = wheel.dragPosition;
            // Only a finished drag carries on with its flick velocity; a cancelled one settles on
            // the row nearest where it stopped.
            double carry = pan.state() == GestureState::Ended
                               ? -pan.velocity().y * kFlickCarry / kRowHeight
                               : 0;
            int row = static_cast<int>(
                std::lround(std::clamp(at + carry, 0.0, static_cast<double>(wheel.rows - 1))));
            int component = panComponent_;
            panComponent_ = -1;
            // The turn starts from the drag position, so the wheel glides on from where the finger
            // left it.
            settleByPerson(component, row, at);
            break;
        }
        default:
            break;
    }
}

void PickerView::touchBegan(const Touch& touch) {
    // Only records which column the touch started in; touchEnded does the work.
    touchComponent_ = componentAt(convertFromView(touch.location, nullptr));
}

void PickerView::touchMoved(const Touch&) {}

void PickerView::touchEnded(const Touch& touch) {
    int component = touchComponent_;
    touchComponent_ = -1;
    if (component < 0 || component >= numberOfComponents()) return;
    int selected = selectedRow(component);
    if (selected < 0) return;
    Point p = convertFromView(touch.location, nullptr);
    // Counts rows between the touch and the band's centre, rounded. A tap 1.6 row heights below it
    // gives offset 2 and selects two rows further on.
    int offset = static_cast<int>(std::lround((p.y - selectionBand().midY()) / kRowHeight));
    int row = selected + offset;
    // Taps on the band itself, or beyond the first or last row, do nothing.
    if (offset == 0 || row < 0 || row >= numberOfRows(component)) return;
    settleByPerson(component, row, selected);
}

void PickerView::touchCancelled(const Touch&) {
    touchComponent_ = -1;
}

ViewDescription PickerView::describe() const {
    // "北京 | ▸上海 | 广州": each wheel's rows, the selected one marked; wheels apart by "||".
    ViewDescription picker{.kind = ViewKind::Picker,
                           .inside = ViewDescription::Inside::Skip,
                           .tap = ViewDescription::Tap::Never};
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (c > 0) picker.text += " || ";
        int selected = selectedRow(c);
        for (int r = 0; r < numberOfRows(c); ++r) {
            std::string title = titleForRow(r, c);
            if (r > 0) picker.text += " | ";
            picker.text += (r == selected ? "\u25B8" : "") + title;
            // parts and readable get one title per row, in component order, without the marker.
            picker.parts.push_back(title);
            picker.readable.push_back(title);
        }
    }
    return picker;
}

}  // namespace ui
