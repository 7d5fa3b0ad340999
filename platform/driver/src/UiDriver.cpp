// Acting on the screen as a person does: taps, swipes, key presses and alert answers, through
// the window's touch dispatch.

#include "driver/UiDriver.h"

#include <algorithm>
#include <cmath>

#include "DriverText.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"
#include "ui/TouchSimulation.h"

namespace driver {

using foundation::Result;
using ui::Rect;
using ui::View;

// The window is handed to the ScreenReader base; the methods below reach it again through
// requireWindow or window.
UiDriver::UiDriver(std::shared_ptr<ui::Window> window) : ScreenReader(std::move(window)) {}

// Looks the view up by name and passes it to the view overload, so a named tap gets every check
// that overload makes.
Result<void> UiDriver::tap(const std::string& name) {
    auto found = find(name);
    if (!found) return found.error();
    return tap(found.value());
}

// The found target carries its own point, and its view serves as both the view meant and the view
// that must take the touch. So only tapReaching's checks apply here; the hidden, off-screen and
// disabled checks of the view overload are not made.
Result<void> UiDriver::tapText(const std::string& text) {
    auto w = requireWindow();
    if (!w) return w.error();
    auto target = findTapTarget(text);
    if (!target) return target.error();
    return tapReaching(w.value(), target.value().view, target.value().view, target.value().point);
}

// Hit-tests the point and passes only when the view hit is the view itself or lies inside it. If
// the hit view instead contains the view, something around it takes the touches, which is reported
// as a possible transition. Any other hit, or none at all, is named as covering the view.
Result<void> UiDriver::checkTouchable(const std::shared_ptr<ui::Window>& window,
                                      const std::shared_ptr<View>& view, ui::Point point) const {
    std::string what = describeView(*view);
    auto hit = window->hitTest(point);
    if (!hit || !hit->isDescendantOf(*view)) {
        if (hit && view->isDescendantOf(*hit)) {
            return fail(what + " does not take touches now (" + describeView(*hit) +
                        " takes them in its place; is a transition running?)");
        }
        return fail(what + " is covered by " +
                    (hit ? describeView(*hit) : "nothing that takes touches"));
    }
    return {};
}

// Checks in order that a window exists, a view is given, it lies in that window, it is shown in
// its tree, part of it is visible and, for a control, that it is enabled. The tap lands in the
// middle of the visible part, not of the whole frame, so a half-scrolled row is hit where it
// shows.
Result<void> UiDriver::tap(const std::shared_ptr<View>& view) {
    auto w = requireWindow();
    if (!w) return w.error();
    if (!view) return fail("no view to tap");
    std::string what = describeView(*view);
    if (view->window() != w.value().get()) return fail(what + " is not in the window");
    if (!view->isVisibleInTree()) return fail(what + " is hidden");
    auto rect = visibleRect(*view);
    if (!rect) return fail(what + " is outside the visible area");
    if (auto control = std::dynamic_pointer_cast<ui::Control>(view);
        control && !control->isEnabled()) {
        return fail(what + " is disabled");
    }
    // tapTaker chooses the view the touch has to reach; tapReaching then fails if anything between
    // the hit view and that taker would take the tap.
    auto taker = tapTaker(view);
    if (!taker) return taker.error();
    return tapReaching(w.value(), view, taker.value(), {rect->midX(), rect->midY()});
}

Result<void> UiDriver::tapReaching(const std::shared_ptr<ui::Window>& window,
                                   const std::shared_ptr<View>& view,
                                   const std::shared_ptr<View>& taker, ui::Point point) {
    // Checked first, so the hit view lies within the view meant; the walk below then only looks
    // from the hit view up to the taker.
    if (auto touchable = checkTouchable(window, view, point); !touchable) return touchable;
    // Whatever takes taps between the finger and the view meant would take this one instead
    // (a button lying over the middle of a row).
    for (auto v = window->hitTest(point); v && v != taker; v = v->superview()) {
        // Only views whose description says Acts or Disabled stop the tap; views of any other tap
        // kind are passed over on the way up.
        auto tap = v->describe().tap;
        if (tap == ui::ViewDescription::Tap::Acts || tap == ui::ViewDescription::Tap::Disabled) {
            return fail("a tap on " + describeView(*view) + " reaches " + describeView(*v) +
                        " first");
        }
    }
    // The tap goes through the window's dispatch at the point, as a finger's would, not straight
    // to the view.
    window->tap(point);
    return {};
}

// Taps raw coordinates with none of the view checks, only a test that the point lies in the
// window's bounds; returns whatever the window's tap returns.
Result<std::shared_ptr<View>> UiDriver::tapPoint(ui::Point point) {
    auto w = requireWindow();
    if (!w) return w.error();
    if (!w.value()->bounds().contains(point)) {
        return fail(foundation::format("the point {} {} is outside the screen ({} x {})", point.x,
                                       point.y, w.value()->bounds().width(),
                                       w.value()->bounds().height()));
    }
    return w.value()->tap(point);
}

// The first row in element order that matches is tapped through the full view checks. The shown
// list is only used for the message when no row matches, and then it names every row.
Result<void> UiDriver::tapRow(const std::string& text) {
    std::string shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Row) continue;
        if (matches(e, text)) return tap(e.view);
        shown += (shown.empty() ? "" : ", ") + inQuotes(e.text);
    }
    return fail("no visible row shows " + inQuotes(text) +
                (shown.empty() ? " (no rows are shown)" : " (the rows shown: " + shown + ")"));
}

// The first of the views the bar shows on its left is taken as its left button.
Result<void> UiDriver::tapLeftBarButton() {
    auto bar = shownNavigationBar();
    if (!bar) return fail("the top screen has no navigation bar");
    if (bar->shownLeftViews().empty()) {
        return fail("the navigation bar of " + inQuotes(title()) + " has no button on its left");
    }
    return tap(bar->shownLeftViews().front());
}

// With no view given, the top screen's loaded view is swiped if it is in this window, otherwise
// the whole window. The window uses its bounds and skips checkTouchable; any other view uses its
// visible part.
Result<void> UiDriver::swipe(SwipeDirection direction, const std::shared_ptr<View>& view) {
    auto w = requireWindow();
    if (!w) return w.error();
    std::shared_ptr<View> target = view;
    if (!target) {
        auto top = topScreen();
        auto shown = top ? top->viewIfLoaded() : nullptr;
        target = shown && shown->window() == w.value().get() ? shown : w.value();
    }
    auto rect =
        target == w.value() ? std::optional<Rect>(w.value()->bounds()) : visibleRect(*target);
    if (!rect) {
        return fail(describeView(*target) +
                    (target->isVisibleInTree() ? " is outside the visible area" : " is hidden"));
    }
    // Far enough for a swipe recogniser (30 pt) even on a small view, and most of a page on a
    // large one, so a paging scroll view turns.
    bool across = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
    double extent = across ? rect->width() : rect->height();
    // Example: a view 320 wide swiped left gets 192 pt, so from x 256 to x 64 around a centre at
    // 160; a view 50 wide gets 40 rather than 30.
    double distance = std::max(extent * 0.6, 40.0);
    // Right and Down move towards larger coordinates, Left and Up towards smaller, so the start
    // lies half the distance behind the centre and the end half ahead.
    double sign = direction == SwipeDirection::Right || direction == SwipeDirection::Down ? 1 : -1;
    ui::Point centre{rect->midX(), rect->midY()};
    ui::Point from = centre, to = centre;
    if (across) {
        from.x -= sign * distance / 2;
        to.x += sign * distance / 2;
    } else {
        from.y -= sign * distance / 2;
        to.y += sign * distance / 2;
    }
    if (target != w.value()) {
        // Only the start point is checked, where the finger goes down.
        if (auto touchable = checkTouchable(w.value(), target, from); !touchable) return touchable;
    }
    // Released as Fling, unlike the Hold release of dragRow and the list pulls.
    ui::TouchSimulation::drag(w.value(), from, to,
                              {.steps = 10, .duration = 0.2, .release = ui::DragRelease::Fling});
    return {};
}

// dx is signed: negative drags to the left. Only the first matching row is dragged.
Result<void> UiDriver::dragRow(const std::string& text, double dx) {
    auto w = requireWindow();
    if (!w) return w.error();
    std::string shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Row) continue;
        if (!matches(e, text)) {
            shown += (shown.empty() ? "" : ", ") + inQuotes(e.text);
            continue;
        }
        // Start a little inside the edge the finger moves away from, so the whole drag lies
        // on the row wherever its content has slid.
        Rect rect = e.frame;
        // Example: a row 320 wide dragged by -100 gets an inset of 20, so it starts at maxX - 20
        // and ends 100 pt further left; a row 40 wide gets an inset of 10.
        double inset = std::min(20.0, rect.width() / 4);
        double startX = dx < 0 ? rect.maxX() - inset : rect.x() + inset;
        ui::Point from{startX, rect.midY()};
        ui::Point to{startX + dx, rect.midY()};
        if (auto touchable = checkTouchable(w.value(), e.view, from); !touchable) {
            return touchable;
        }
        ui::TouchSimulation::drag(w.value(), from, to,
                                  {.steps = 10, .duration = 0.3, .release = ui::DragRelease::Hold});
        return {};
    }
    return fail("no visible row shows " + inQuotes(text) +
                (shown.empty() ? " (no rows are shown)" : " (the rows shown: " + shown + ")"));
}

// A TextField goes through typeInto; any other view goes through focus, which requires a
// TextInput. Either way the count returned is what typeText returns.
Result<size_t> UiDriver::type(const std::string& fieldName, const std::string& text) {
    auto found = find(fieldName);
    if (!found) return found.error();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(found.value())) {
        return typeInto(field, text);
    }
    // A text view takes key presses as a field does.
    auto focused = focus(fieldName);
    if (!focused) return focused.error();
    return focused.value()->typeText(text);
}

// Deletes backward one character at a time until the text is empty and returns how many went. A
// field that is already empty is still focused and gives 0; a refused delete stops with the count
// reached so far.
Result<size_t> UiDriver::clear(const std::string& fieldName) {
    auto focused = focus(fieldName);
    if (!focused) return focused.error();
    ui::TextInput& input = *focused.value();
    size_t deleted = 0;
    while (!input.text().empty()) {
        if (!input.deleteBackward()) {
            return fail("@" + fieldName + " refused to delete after " + std::to_string(deleted) +
                        " character(s)");
        }
        ++deleted;
    }
    return deleted;
}

Result<ui::TextInput*> UiDriver::focus(const std::string& fieldName) {
    auto found = find(fieldName);
    if (!found) return found.error();
    auto* input = dynamic_cast<ui::TextInput*>(found.value().get());
    if (!input) return fail("\"" + fieldName + "\" is a " + found.value()->typeName());
    // Tapped only when it lacks the keyboard, then checked again, since a tap need not make it
    // first responder.
    if (!input->isFirstResponder()) {
        auto tapped = tap(found.value());
        if (!tapped) return tapped.error();
    }
    if (!input->isFirstResponder()) {
        return fail(describeView(*found.value()) + " did not take the keyboard");
    }
    return input;
}

// Follows the same steps as focus, for a field that has already been found.
Result<size_t> UiDriver::typeInto(const std::shared_ptr<ui::TextField>& field,
                                  const std::string& text) {
    if (!field) return fail("no field to type into");
    if (!field->isFirstResponder()) {
        auto tapped = tap(field);
        if (!tapped) return tapped.error();
    }
    if (!field->isFirstResponder()) {
        return fail(describeView(*field) + " did not take the keyboard");
    }
    return field->typeText(text);
}

namespace {
// Whatever has the keyboard, kept alive while it is typed into.
struct KeyboardInput {
    // Held so the responder stays alive while input points into it.
    std::shared_ptr<ui::View> view;
    ui::TextInput* input = nullptr;
    explicit operator bool() const { return input != nullptr; }
    ui::TextInput* operator->() const { return input; }
};

KeyboardInput keyboardField() {
    auto view = ui::FirstResponder::current();
    // The current responder may be any view or none; input is null unless it is a TextInput, which
    // makes the struct false.
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    return {std::move(view), input};
}
}  // namespace

// Types into whatever has the keyboard, with no tap and no lookup by name.
Result<size_t> UiDriver::typeKeys(const std::string& text) {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    return field->typeText(text);
}

Result<void> UiDriver::deleteBackward() {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    // The result of deleteBackward is not checked here, unlike in clear.
    field->deleteBackward();
    return {};
}

Result<void> UiDriver::pressReturn() {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    field->pressReturn();
    return {};
}

Result<void> UiDriver::setMarkedText(const std::string& text) {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    if (!field->setMarkedText(text))
        return fail("the field with the keyboard shows no marked text");
    return {};
}

// Section and row are checked against the table's counts before scrolling. Example: in a table of
// 2 sections, section 2 fails with "has 2 section(s), no section 2". The cell is then tapped
// through the full view checks.
Result<void> UiDriver::selectRow(const std::string& tableName, ui::IndexPath indexPath) {
    auto table = findAs<ui::TableView>(tableName);
    if (!table) return table.error();
    auto& t = *table.value();
    if (indexPath.section < 0 || indexPath.section >= t.numberOfSections()) {
        return fail("the table " + inQuotes(tableName) + " has " +
                    std::to_string(t.numberOfSections()) + " section(s), no section " +
                    std::to_string(indexPath.section));
    }
    int rows = t.numberOfRows(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= rows) {
        return fail("section " + std::to_string(indexPath.section) + " of " + inQuotes(tableName) +
                    " has " + std::to_string(rows) + " row(s), no row " +
                    std::to_string(indexPath.row));
    }
    // Scrolls without animation and forces layout, so the row's cell can be looked up straight
    // away.
    t.scrollToRow(indexPath, ui::TableViewScrollPosition::None, false);
    t.layoutIfNeeded();
    auto cell = t.cellForRowAtIndexPath(indexPath);
    if (!cell) return fail("row " + indexPath.describe() + " has no cell after scrolling to it");
    return tap(cell);
}

Result<void> UiDriver::goBack() {
    auto top = topScreen();
    auto nav = top ? top->navigationController() : nullptr;
    // The back button is the one on the top screen's navigation controller's bar, tapped with the
    // full view checks.
    if (!nav || !nav->navigationBar().backButton()) return fail("there is no back button");
    return tap(nav->navigationBar().backButton());
}

// Finds the button by its title. When the alert's view is in this window and has a view at that
// index, that view is tapped like any other. Otherwise the alert is dismissed with the index
// directly, with no touch.
Result<void> UiDriver::answerAlert(const std::string& buttonTitle) {
    auto alert = ui::AlertQueue::shared().current();
    if (!alert) return fail("no alert is shown");
    int index = alert->indexOfButton(buttonTitle);
    if (index < 0) {
        std::string list;
        for (auto& b : alert->buttonTitles()) list += (list.empty() ? "" : ", ") + inQuotes(b);
        return fail("the alert has no button " + inQuotes(buttonTitle) + " (its buttons: " + list +
                    ")");
    }
    auto w = window();
    auto& buttons = alert->buttonViews();
    if (w && alert->view() && alert->view()->window() == w.get() &&
        static_cast<size_t>(index) < buttons.size()) {
        return tap(buttons[static_cast<size_t>(index)]);
    }
    alert->dismissWithButton(index);
    return {};
}

// Succeeds once the main run loop settles within the limit; otherwise the message carries what the
// loop reported as still pending.
Result<void> UiDriver::settle(double limitSeconds) {
    std::string pending;
    if (foundation::RunLoop::main().settle(limitSeconds, &pending)) return {};
    return fail(foundation::format("did not settle within {} s: {}", limitSeconds, pending));
}

}  // namespace driver
