/*
 * Keeps each tab's paging state and numbers every request from one counter shared by all tabs, so
 * a number names exactly one request in the list. reload, showTab and loadMore create requests and
 * record them as outstanding. didAnswer, didRefuse and didFail first forget the request, then
 * decide whether it still counts: a first page must be its tab's newest, and a load-more must
 * continue the tab's current rows. Load-more pages are parked in `early` and appended in page
 * order by appendReadyPages. takeBackPage either re-queues a failed page or fills it with an empty
 * list so later pages can follow.
 */
#include "core/widgets/PagedListState.h"

#include <algorithm>
#include <string>

PagedListState::PagedListState(std::vector<TabOptions> tabs) {
    // At least one tab is needed: the clamps to tabCount() - 1 and tabs_[shown_] rely on it.
    if (tabs.empty()) tabs.push_back(TabOptions{});
    for (const auto& options : tabs) {
        Tab tab;
        tab.options = options;
        tab.nextPage = options.initialNextPage;
        tabs_.push_back(std::move(tab));
    }
}

PagedListState::Request PagedListState::reload() {
    Tab& tab = tabs_[shown_];
    // Numbers start at 1, which leaves 0 free to mean "no rows yet" in rowsFrom.
    Request request{.number = ++lastNumber_,
                    .tab = shown_,
                    .kind = Kind::FirstPage,
                    .page = tab.options.firstPage,
                    .continues = 0};
    tab.latestFirstPage = request.number;
    tab.firstPagesOut.insert(request.number);
    return request;
}

PagedListState::Request PagedListState::showTab(int tab) {
    // With three tabs, showTab(5) shows tab 2 and showTab(-1) shows tab 0.
    shown_ = std::clamp(tab, 0, tabCount() - 1);
    return reload();
}

std::optional<PagedListState::Request> PagedListState::loadMore() {
    Tab& tab = tabs_[shown_];
    // rowsFrom stays 0 until a first page is taken, so there is no page to continue yet.
    if (tab.rowsFrom == 0) return std::nullopt;
    Request request{.number = ++lastNumber_,
                    .tab = shown_,
                    .kind = Kind::MorePage,
                    .page = tab.nextPage,
                    .continues = tab.rowsFrom};
    // The counter steps when the request is sent, not when it is answered. With nextPage 2, two
    // quick load-mores ask for pages 2 and 3.
    ++tab.nextPage;
    tab.morePagesOut.insert(request.number);
    return request;
}

PagedListState::Tab& PagedListState::tabOf(const Request& request) {
    return tabs_[std::clamp(request.tab, 0, tabCount() - 1)];
}

bool PagedListState::continuesRows(const Tab& tab, const Request& request) {
    // Suppose the rows come from first page #4 and appendedThrough is 2. A load-more with
    // continues 4 and page 3 is kept, while one sent under first page #2 is dropped. A page at or
    // below appendedThrough is already in the rows, and a request with no page never continues.
    return request.continues == tab.rowsFrom && request.page && *request.page > tab.appendedThrough;
}

void PagedListState::forget(const Request& request) {
    Tab& tab = tabOf(request);
    tab.firstPagesOut.erase(request.number);
    tab.morePagesOut.erase(request.number);
}

PagedListState::Outcome PagedListState::didAnswer(const Request& request,
                                                  const nlohmann::json& rows) {
    forget(request);
    Tab& tab = tabOf(request);
    // Anything that is not a JSON array is treated as an empty list.
    nlohmann::json taken = rows.is_array() ? rows : nlohmann::json::array();
    if (request.kind == Kind::FirstPage) {
        if (request.number != tab.latestFirstPage) return {};
        // The answer is the tab's list now, also when it is empty: rows it no longer holds (a
        // cancelled order) must not come back with the next page.
        bool changed = tab.rows != taken || tab.rowsFrom == 0;
        tab.rows = std::move(taken);
        tab.rowsFrom = request.number;
        // With no firstPage, the answer counts as page 1 and the next load-more asks for 2. With
        // firstPage 0, the answer is page 0 and the next asks for 1.
        int64_t first = request.page.value_or(1);
        tab.appendedThrough = first;
        tab.nextPage = first + 1;
        // Parked pages continued the old rows, so they no longer apply.
        tab.early.clear();
        tab.shows = tab.rows.empty() ? Shows::EmptyPicture : Shows::Rows;
        return {.taken = true, .rowsChanged = changed};
    }
    if (!continuesRows(tab, request)) return {};
    // The page is parked even when it is next in line; appendReadyPages moves it into the rows
    // straight away.
    tab.early[*request.page] = std::move(taken);
    bool changed = appendReadyPages(tab);
    showRowsIfAny(tab);
    return {.taken = true, .rowsChanged = changed};
}

PagedListState::Outcome PagedListState::didRefuse(const Request& request) {
    forget(request);
    Tab& tab = tabOf(request);
    if (request.kind == Kind::FirstPage) {
        // A refusal of a superseded first page is dropped.
        if (request.number != tab.latestFirstPage) return {};
        // The rows stay for the next answer; the picture says this one brought none.
        tab.shows = Shows::EmptyPicture;
        return {.taken = true};
    }
    if (!continuesRows(tab, request)) return {};
    takeBackPage(tab, *request.page);
    bool changed = appendReadyPages(tab);
    showRowsIfAny(tab);
    return {.taken = true, .rowsChanged = changed};
}

PagedListState::Outcome PagedListState::didFail(const Request& request) {
    forget(request);
    Tab& tab = tabOf(request);
    if (request.kind == Kind::FirstPage) {
        // Nothing came: the tab stays as it was.
        return {.taken = request.number == tab.latestFirstPage};
    }
    if (!continuesRows(tab, request)) return {};
    takeBackPage(tab, *request.page);
    return {.taken = true, .rowsChanged = appendReadyPages(tab)};
}

void PagedListState::takeBackPage(Tab& tab, int64_t page) {
    // If nextPage is 4 and page 3 failed, nextPage goes back to 3 and the next load-more asks for
    // it again. If page 4 is already out (nextPage 5), page 3 is parked as empty instead.
    if (tab.nextPage == page + 1) {
        tab.nextPage = page;
    } else {
        // A later page is out already: this one is given up so that the later ones can follow.
        tab.early[page] = nlohmann::json::array();
    }
}

bool PagedListState::appendReadyPages(Tab& tab) {
    bool appended = false;
    // With appendedThrough 2 and pages 3 and 4 parked, both are appended and appendedThrough
    // becomes 4. With only page 4 parked, nothing moves until page 3 arrives.
    for (auto next = tab.early.find(tab.appendedThrough + 1); next != tab.early.end();
         next = tab.early.find(tab.appendedThrough + 1)) {
        for (auto& record : next->second) {
            tab.rows.push_back(std::move(record));
            // An empty page, such as one given up, advances the counter without counting as a
            // change.
            appended = true;
        }
        tab.early.erase(next);
        ++tab.appendedThrough;
    }
    return appended;
}

void PagedListState::showRowsIfAny(Tab& tab) {
    tab.shows = tab.rows.empty() ? Shows::EmptyPicture : Shows::Rows;
}

const nlohmann::json& PagedListState::rows(int tab) const {
    return tabs_[std::clamp(tab, 0, tabCount() - 1)].rows;
}

const nlohmann::json* PagedListState::row(int tab, int index) const {
    const auto& all = rows(tab);
    // rows() clamps the tab, so the range is checked here too: an unknown tab or index gives null
    // rather than another tab's row.
    if (tab < 0 || tab >= tabCount() || index < 0 || index >= static_cast<int>(all.size()))
        return nullptr;
    return &all[static_cast<size_t>(index)];
}

PagedListState::Shows PagedListState::shows(int tab) const {
    return tabs_[std::clamp(tab, 0, tabCount() - 1)].shows;
}

int64_t PagedListState::nextPage(int tab) const {
    return tabs_[std::clamp(tab, 0, tabCount() - 1)].nextPage;
}

bool PagedListState::awaitsFirstPage(int tab) const {
    return !tabs_[std::clamp(tab, 0, tabCount() - 1)].firstPagesOut.empty();
}

bool PagedListState::awaitsMore(int tab) const {
    return !tabs_[std::clamp(tab, 0, tabCount() - 1)].morePagesOut.empty();
}

nlohmann::json PagedListState::pagingKeys(const Request& request) {
    if (!request.page) return nlohmann::json::object();
    // Both values are sent as strings.
    return {{"page_size", std::to_string(kPageSize)},
            {"current_page", std::to_string(*request.page)}};
}
