#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/PagedListState.h"
#include "core/widgets/SegmentedControl.h"
#include "ui/Color.h"
#include "ui/TableView.h"

// A paged list on a screen: the tabs (a segmented control, when there are two or more), the
// table with its pull-down and load-more controls, and the empty-state picture as the table's
// background view, worked by a PagedListState. The picture never hides the table: a list that
// failed, was refused or came back empty can be pulled down again. The screen stays the table's
// data source and delegate (its rows are its own), sends the requests it is handed and gives their
// outcomes back; everything else (which answer counts, counters, visibility, table reloads, the
// pull controls) happens here:
// - a tab switch shows the new tab's rows at once and asks its first page;
// - the table is reloaded when the shown tab's rows change;
// - each pull control ends once no request of its kind for the shown tab is on its way, so it
//   ends on every outcome, kept or dropped.
class PagedList : public std::enable_shared_from_this<PagedList> {
public:
    using Request = PagedListState::Request;
    // Sends one request; the screen answers it with exactly one of didAnswer, didRefuse or
    // didFail. Hand it a weak callback to the screen.
    using Send = std::function<void(const Request&)>;

    struct Options {
        // One title per tab; with two or more a segmented control sits above the table.
        std::vector<std::string> tabTitles;
        // One per tab (missing ones take the defaults).
        std::vector<PagedListState::TabOptions> tabs;
        // Where the tabs and the table go in the host view; the table starts 40 points lower
        // when there are tabs.
        ui::Rect area;
        ui::Color tint = ui::Color::rgb(228, 82, 50);
    };

    // Builds the views into `host` (the table, then the tabs above it).
    static std::shared_ptr<PagedList> make(ui::View& host, Options options, Send send);

    // The first page of the shown tab (also what a pull-down does).
    void reload();
    // Shows `tab` (as a tap on it does) and asks its first page.
    void showTab(int tab);
    // The next page of the shown tab (what the load-more control does).
    void loadMore();

    void didAnswer(const Request& request, const nlohmann::json& rows);
    void didRefuse(const Request& request);
    void didFail(const Request& request);

    const PagedListState& state() const { return state_; }
    int shownTab() const { return state_.shownTab(); }
    int shownCount() const { return static_cast<int>(state_.shownRows().size()); }
    const nlohmann::json* shownRow(int index) const { return state_.row(shownTab(), index); }

    std::shared_ptr<SegmentedControl> segmentControl;  // null with one tab
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<CustomBGImageView> emptyPicture;  // the table's background while shown

    explicit PagedList(std::vector<PagedListState::TabOptions> tabs) : state_(std::move(tabs)) {}

private:
    void send(const Request& request);
    void segmentChanged();
    void apply(const Request& request, PagedListState::Outcome outcome);
    void showVisibility();
    void endPullControls();

    PagedListState state_;
    Send send_;
};
