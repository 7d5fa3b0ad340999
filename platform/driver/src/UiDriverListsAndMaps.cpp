// The driver's hands for lists that pull and for maps: pulling a list down to refresh it or up
// to load more, tapping a mark on a map and the control in its call-out.

#include <algorithm>
#include <functional>

#include "DriverText.h"
#include "driver/UiDriver.h"
#include "ui/AnnotationView.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"
#include "ui/TouchSimulation.h"

namespace driver {

using foundation::Result;
using ui::Rect;

namespace {

// How far the finger moves: past the control's height at the half pace of a pull, with room.
constexpr double kPullDistance = ui::RefreshControl::kHeight * 3.5;
// Where the finger goes down: this far inside the list's visible edge rather than on its border.
constexpr double kEdgeGap = 10;

}  // namespace

// What pullTarget returns: the list found and the part of it that shows.
struct UiDriver::PullTarget {
    std::shared_ptr<ui::ScrollView> scroll;
    Rect frame;  // its visible part, in window coordinates
};

// Walks depth-first from the window through subviews in order, and the first match wins. A hidden
// or nearly transparent view is skipped along with everything inside it. With header set, any list
// with a refresh header matches; otherwise a list needs a footer that is not hidden. An empty name
// matches any list.
Result<UiDriver::PullTarget> UiDriver::pullTarget(const std::string& name, bool header) const {
    auto w = requireWindow();
    if (!w) return w.error();
    std::optional<PullTarget> found;
    std::function<void(const std::shared_ptr<ui::View>&)> walk =
        [&](const std::shared_ptr<ui::View>& view) {
            if (found || view->isHidden() || view->alpha() < 0.01) return;
            if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view)) {
                bool has = header ? scroll->refreshHeader() != nullptr
                                  : scroll->refreshFooter() && !scroll->refreshFooter()->isHidden();
                if (has && (name.empty() || scroll->name() == name)) {
                    if (auto rect = visibleRect(*scroll)) {
                        found = PullTarget{scroll, *rect};
                        return;
                    }
                }
            }
            // Walks a copy of the subview list.
            for (auto& sub : std::vector<std::shared_ptr<ui::View>>(view->subviews())) walk(sub);
        };
    walk(w.value());
    if (found) return *found;
    std::string what = header ? "a pull-to-refresh header" : "a load-more footer";
    if (!name.empty()) return fail("no visible list \"" + name + "\" has " + what);
    return fail("no visible list has " + what);
}

Result<void> UiDriver::pullToRefresh(const std::string& name) {
    auto target = pullTarget(name, true);
    if (!target) return target.error();
    Rect rect = target.value().frame;
    ui::Point from{rect.midX(), rect.y() + kEdgeGap};
    // Example: the finger goes down at y + 10 and moves kPullDistance down, but stops 1 pt above
    // the visible bottom so it stays on the list.
    ui::Point to{from.x, std::min(rect.maxY() - 1, from.y + kPullDistance)};
    if (auto touchable = checkTouchable(window(), target.value().scroll, from); !touchable) {
        return touchable;
    }
    // Held before lifting: a pull, not a flick.
    ui::TouchSimulation::drag(window(), from, to,
                              {.steps = 12, .duration = 0.4, .release = ui::DragRelease::Hold});
    return {};
}

Result<void> UiDriver::loadMore(const std::string& name) {
    auto target = pullTarget(name, false);
    if (!target) return target.error();
    auto& scroll = *target.value().scroll;
    // From the end of the list: scrolled there first, as a person would before pulling.
    ui::Point end = scroll.maximumContentOffset();
    scroll.setContentOffset({scroll.contentOffset().x, end.y}, false);
    Rect rect = target.value().frame;
    ui::Point from{rect.midX(), rect.maxY() - kEdgeGap};
    // Mirrors the pull: from 10 pt above the bottom upwards, stopping 1 pt below the top.
    ui::Point to{from.x, std::max(rect.y() + 1, from.y - kPullDistance)};
    if (auto touchable = checkTouchable(window(), target.value().scroll, from); !touchable) {
        return touchable;
    }
    ui::TouchSimulation::drag(window(), from, to,
                              {.steps = 12, .duration = 0.4, .release = ui::DragRelease::Hold});
    return {};
}

// Titles must match exactly, unlike rows, which go through matches; the message lists every mark
// shown.
Result<std::shared_ptr<ui::View>> UiDriver::pin(const std::string& title) const {
    std::string shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Pin) continue;
        if (e.text == title) return e.view;
        shown += (shown.empty() ? "" : ", ") + inQuotes(e.text);
    }
    return fail("no visible mark on a map is titled " + inQuotes(title) +
                (shown.empty() ? " (no marks are shown)" : " (the marks shown: " + shown + ")"));
}

Result<void> UiDriver::tapPin(const std::string& title) {
    auto found = pin(title);
    if (!found) return found.error();
    return tap(found.value());
}

// With no call-out showing, the mark is tapped and the loop settled so one can appear, then
// checked again before its control is tapped.
Result<void> UiDriver::tapPinCallout(const std::string& title) {
    auto found = pin(title);
    if (!found) return found.error();
    auto mark = std::dynamic_pointer_cast<ui::AnnotationView>(found.value());
    if (!mark) return fail("the mark " + inQuotes(title) + " is no annotation view");
    if (!mark->calloutView()) {
        if (auto tapped = tap(mark); !tapped) return tapped;
        settle();
    }
    if (!mark->calloutView()) return fail("the mark " + inQuotes(title) + " shows no call-out");
    auto accessory = mark->calloutView()->accessoryView();
    if (!accessory) return fail("the call-out of " + inQuotes(title) + " has no control");
    return tap(accessory);
}

}  // namespace driver
