#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/widgets/PagedListState.h"

// What sets the member's order lists apart: the short-rent, long-rent and meeting-room lists
// and the older generic list are one screen with these differences.
struct OrderListKind {
    std::string title;
    std::vector<std::string> tabTitles;
    // The "order_status" each tab asks for.
    std::string firstFilter;
    std::string secondFilter;
    // "temp" and "order_category"; none: not sent.
    std::optional<std::string> temp;
    std::optional<std::string> category;
    std::vector<PagedListState::TabOptions> tabs;
    // The detail page's title; none: it gets none.
    std::optional<std::string> detailTitle;
    // Rows show lease times as well as dates (meeting rooms).
    bool meetingRows = false;
    // The pay-way page is handed the row's instalment text and the row itself.
    bool handsInstalments = false;
    // A progress overlay while a first page is on its way.
    bool progressOverlay = true;
    // Finished rows report their cancel button; without, it does nothing.
    bool finishedRowsCancel = true;
    // Finished rows are 150 high whatever the order (no cancel button to make room for).
    bool finishedRowsShort = false;
    // The first tab is asked again whenever the screen appears while it is shown.
    bool reloadsOnAppear = false;
    // The member's site visits are asked as well (nothing shows them).
    bool asksSiteVisits = false;

    static OrderListKind shortRent();
    static OrderListKind longRent();
    static OrderListKind meetings();
    static OrderListKind generic();
};
