// The driver's hands for pickers and banners: turning a wheel to a row or a date, and paging a
// banner to a picture before tapping it.

#include <algorithm>
#include <cmath>

#include "DriverText.h"
#include "driver/UiDriver.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "ui/DatePicker.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"

namespace driver {

using foundation::Result;
using ui::Rect;

namespace {

// Joins the texts with ", ", as the error messages list them.
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (auto& t : texts) out += (out.empty() ? "" : ", ") + t;
    return out;
}

}  // namespace

// A snapshot of one banner taken by banner(); each swipe takes a fresh one, so callers compare the
// one before with the one after.
struct UiDriver::BannerState {
    std::shared_ptr<ui::ScrollView> pager;
    Rect frame;    // its visible part, in window coordinates
    int page = 1;  // 1 = the first
    int pages = 1;
    std::string picture;  // what the page shown shows ("" for none)
};

// Searches each picker, component by component and row by row, for a title equal to text. The
// first hit is chosen with chooseRow, after checking that the picker's centre is touchable.
// Pickers without the row are named in the message by their element text.
Result<void> UiDriver::pick(const std::string& text) {
    auto w = requireWindow();
    if (!w) return w.error();
    std::vector<std::string> shown;
    for (auto& e : elements()) {
        auto picker = std::dynamic_pointer_cast<ui::PickerView>(e.view);
        if (e.kind != ElementKind::Picker || !picker) continue;
        for (int c = 0; c < picker->numberOfComponents(); ++c) {
            for (int r = 0; r < picker->numberOfRows(c); ++r) {
                if (picker->titleForRow(r, c) != text) continue;
                auto touchable =
                    checkTouchable(w.value(), picker, {e.frame.midX(), e.frame.midY()});
                if (!touchable) return touchable;
                picker->chooseRow(r, c);
                return {};
            }
        }
        shown.push_back(inQuotes(e.text));
    }
    if (shown.empty()) return fail("no picker is shown");
    return fail("no visible picker has a row " + inQuotes(text) +
                " (the pickers shown: " + joined(shown) + ")");
}

// Pickers that show only the time are skipped. The picker's hour, minute and second are kept and
// only the day changes. Success is judged by formatting the day the picker actually reached; if
// that differs, the message gives it with any minimum and maximum.
Result<void> UiDriver::pickDate(const std::string& date) {
    auto w = requireWindow();
    if (!w) return w.error();
    foundation::DateFormatter day("yyyy-MM-dd");
    auto wanted = day.parse(date);
    if (!wanted) return fail(inQuotes(date) + " is not a date written as yyyy-MM-dd");
    for (auto& e : elements()) {
        auto picker = std::dynamic_pointer_cast<ui::DatePicker>(e.view);
        if (e.kind != ElementKind::Date || !picker) continue;
        if (picker->datePickerMode() == ui::DatePickerMode::Time) continue;
        auto touchable = checkTouchable(w.value(), picker, {e.frame.midX(), e.frame.midY()});
        if (!touchable) return touchable;
        // Only the day wheels turn: the time of day stays.
        auto target = foundation::Calendar::components(*wanted);
        auto now = foundation::Calendar::components(picker->date());
        auto moment = foundation::Calendar::date(target.year, target.month, target.day, now.hour,
                                                 now.minute, now.second);
        // Fails when the calendar cannot build the wanted day at the picker's current time.
        if (!moment) return fail(inQuotes(date) + " has no such time of day");
        auto reached = picker->chooseDate(*moment);
        if (day.format(reached) == date) return {};
        return fail("the date picker cannot reach " + date + ": it shows " + day.format(reached) +
                    (picker->minimumDate() ? ", from " + day.format(*picker->minimumDate()) : "") +
                    (picker->maximumDate() ? ", to " + day.format(*picker->maximumDate()) : ""));
    }
    return fail("no date picker is shown");
}

// Takes the first Pager element. A PageControl sharing the pager's superview gives the count and
// the page. Otherwise the count and page come from the content width and offset over the bounds
// width, rounded. Example: content 1125 and width 375 give 3 pages, and offset 750 gives page 3.
Result<UiDriver::BannerState> UiDriver::banner() const {
    auto all = elements();
    for (auto& e : all) {
        auto pager = std::dynamic_pointer_cast<ui::ScrollView>(e.view);
        if (e.kind != ElementKind::Pager || !pager) continue;
        BannerState state{.pager = pager, .frame = e.frame, .picture = e.imageName};
        // An endless banner's content is only ever three pages: its indicator counts the real
        // ones.
        for (auto& other : all) {
            auto dots = std::dynamic_pointer_cast<ui::PageControl>(other.view);
            if (other.kind == ElementKind::Pages && dots &&
                dots->superview() == pager->superview()) {
                state.pages = dots->numberOfPages();
                state.page = dots->currentPage() + 1;
                return state;
            }
        }
        double width = pager->bounds().width();
        if (width > 0) {
            state.pages =
                std::max(1, static_cast<int>(std::lround(pager->contentSize().width / width)));
            state.page = static_cast<int>(std::lround(pager->contentOffset().x / width)) + 1;
        }
        return state;
    }
    return fail("no banner (a paging scroll view) is shown");
}

Result<UiDriver::BannerState> UiDriver::swipeBanner(const BannerState& state,
                                                    SwipeDirection direction) {
    // A pager that cannot scroll is refused before any swipe.
    if (!state.pager->isScrollEnabled()) return fail("the banner stands still on its one page");
    if (auto swiped = swipe(direction, state.pager); !swiped) return swiped.error();
    if (auto settled = settle(); !settled) return settled.error();
    // Read afresh after settling, so the page and picture reflect where the swipe left it.
    return banner();
}

// Tries the middle first. If that point is not touchable, it tries a quarter of the way down
// instead. Example: a frame at y 100 and 120 high moves the point to y 130.
Result<void> UiDriver::tapShownPage(const BannerState& state) {
    auto w = requireWindow();
    if (!w) return w.error();
    // The page indicator sits low in the middle: a short banner is tapped above it.
    ui::Point point{state.frame.midX(), state.frame.midY()};
    if (!checkTouchable(w.value(), state.pager, point)) {
        point.y = state.frame.y() + state.frame.height() / 4;
    }
    if (auto touchable = checkTouchable(w.value(), state.pager, point); !touchable) {
        return touchable;
    }
    w.value()->tap(point);
    return {};
}

// A left swipe moves to a higher page. Each swipe must change the page, otherwise the loop would
// never end, so a swipe that leaves it unchanged fails.
Result<void> UiDriver::tapBanner(int page) {
    auto state = banner();
    if (!state) return state.error();
    int pages = state.value().pages;
    if (page < 1 || page > pages) {
        return fail("the banner has " + std::to_string(pages) + " page(s), no page " +
                    std::to_string(page));
    }
    while (state.value().page != page) {
        auto direction = state.value().page < page ? SwipeDirection::Left : SwipeDirection::Right;
        auto after = swipeBanner(state.value(), direction);
        if (!after) return after.error();
        if (after.value().page == state.value().page) {
            return fail("the banner did not turn when swiped towards page " + std::to_string(page));
        }
        state = std::move(after);
    }
    return tapShownPage(state.value());
}

// Example: on page 3 of a 3-page banner that stops at its ends, with the picture on page 1: swipe
// 0 to the left does not turn, so the direction flips to the right. Swipes 1 and 2 then reach page
// 2 and page 1. Swipes to the left stop after pages of them; the count is not reset on flipping,
// and swipes to the right stop once the total reaches twice pages.
Result<void> UiDriver::tapBannerPicture(const std::string& picture) {
    auto state = banner();
    if (!state) return state.error();
    std::vector<std::string> seen{inQuotes(state.value().picture)};
    // On to the last page, then back to the first: an endless banner comes round without end.
    auto direction = SwipeDirection::Left;
    for (int swipes = 0; state.value().picture != picture; ++swipes) {
        int pages = state.value().pages;
        bool wentRound = swipes >= (direction == SwipeDirection::Left ? pages : 2 * pages);
        std::optional<BannerState> turned;
        if (!wentRound) {
            auto after = swipeBanner(state.value(), direction);
            if (!after) return after.error();
            // A change of page or of picture counts as a turn.
            if (after.value().page != state.value().page ||
                after.value().picture != state.value().picture) {
                turned = std::move(after.value());
            }
        }
        if (!turned) {
            if (!wentRound && direction == SwipeDirection::Left) {
                direction = SwipeDirection::Right;
                continue;
            }
            return fail("the banner does not show the picture " + inQuotes(picture) +
                        " (its pages show " + joined(seen) + ")");
        }
        state = std::move(*turned);
        std::string shown = inQuotes(state.value().picture);
        // Each picture is kept once, only for the message.
        if (std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
    }
    return tapShownPage(state.value());
}

}  // namespace driver
