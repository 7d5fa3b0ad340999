#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

// How one tab of a paged list asks for its pages.
struct PagedTabOptions {
    // The page a load-more asks for before the tab's first page has come (none is sent
    // until then; kept as the tab's starting counter).
    int64_t initialNextPage = 2;
    // The "current_page" a first-page request names; none: it sends no paging keys and the
    // gateway's answer counts as page 1.
    std::optional<int64_t> firstPage;
};

// The paging of a list with one or more tabs (the order lists, the members list, notices, the
// FAQ): which tab is shown, each tab's rows in page order, the page each tab's next load-more
// asks for, and which answers are still wanted. Plain data: the screen sends the requests this
// class numbers and hands their outcomes back; PagedList connects it to a table.
//
// Requests overlap freely (a pull-down while a load-more is out, a tab switch while both are),
// and answers come back in any order:
// - A first page replaces its tab's rows; only the newest first page of a tab is taken, so a
//   reload or a tab switch supersedes the first pages sent before it.
// - A load-more belongs to the rows it was sent to continue: once a newer first page has been
//   taken, its answer is dropped. Its rows are appended in page order, so a page that comes
//   back before the one it follows waits for it.
// - A load-more that fails (refused or not delivered) is asked again by the next load-more,
//   unless a later page of the tab was sent meanwhile; that page is then given up and the pages
//   after it go on.
// - Counters step when a load-more is sent; a taken first page sets its tab's next page to the
//   one after it (a pull-down or a tab switch thus starts paging afresh).
// Answers are applied to the tab that asked, whichever tab is shown by then; each tab keeps
// whether it shows its rows or the empty-state picture.
class PagedListState {
public:
    static constexpr int kPageSize = 10;

    using TabOptions = PagedTabOptions;

    enum class Kind { FirstPage, MorePage };

    struct Request {
        uint64_t number = 0;
        int tab = 0;
        Kind kind = Kind::FirstPage;
        // The page asked for; none for a first page without paging keys.
        std::optional<int64_t> page;
        // The first page whose rows a load-more continues.
        uint64_t continues = 0;
    };

    // What an outcome did to the tab that asked.
    struct Outcome {
        bool taken = false;        // false: superseded, dropped
        bool rowsChanged = false;  // the tab's rows are not what they were
    };

    // Whether a tab shows its table or the empty-state picture.
    enum class Shows { Rows, EmptyPicture };

    PagedListState() : PagedListState(std::vector<TabOptions>(1)) {}
    explicit PagedListState(std::vector<TabOptions> tabs);

    int tabCount() const { return static_cast<int>(tabs_.size()); }
    int shownTab() const { return shown_; }

    // The first page of the shown tab (a pull-down, an appearance).
    Request reload();
    // Shows `tab` (clamped to the tabs there are) and asks its first page at once.
    Request showTab(int tab);
    // The next page of the shown tab; none before that tab's first page has come.
    std::optional<Request> loadMore();

    // The gateway's rows for a request ("Y"); anything but a list counts as no rows.
    Outcome didAnswer(const Request& request, const nlohmann::json& rows);
    // The gateway refused the request (a status other than "Y").
    Outcome didRefuse(const Request& request);
    // The request never got an answer (transport failure).
    Outcome didFail(const Request& request);

    const nlohmann::json& rows(int tab) const;
    const nlohmann::json& shownRows() const { return rows(shown_); }
    // The row at `index` of `tab`; none when there is no such row.
    const nlohmann::json* row(int tab, int index) const;
    Shows shows(int tab) const;
    int64_t nextPage(int tab) const;
    // Whether a first page or a load-more of `tab` is still on its way.
    bool awaitsFirstPage(int tab) const;
    bool awaitsMore(int tab) const;

    // The paging keys of a request: {"page_size": "10", "current_page": "N"}, or none.
    static nlohmann::json pagingKeys(const Request& request);

private:
    struct Tab {
        TabOptions options;
        nlohmann::json rows = nlohmann::json::array();
        Shows shows = Shows::Rows;
        int64_t nextPage = 2;
        uint64_t latestFirstPage = 0;             // the newest first page sent
        uint64_t rowsFrom = 0;                    // the first page the rows came from (0: none yet)
        int64_t appendedThrough = 1;              // the last page whose rows are in `rows`
        std::map<int64_t, nlohmann::json> early;  // pages come before the one they follow
        std::set<uint64_t> firstPagesOut;
        std::set<uint64_t> morePagesOut;
    };

    Tab& tabOf(const Request& request);
    // Whether a load-more's answer still belongs to the rows held.
    static bool continuesRows(const Tab& tab, const Request& request);
    void forget(const Request& request);
    // Appends the pages that now follow without a gap; whether any rows came.
    static bool appendReadyPages(Tab& tab);
    static void showRowsIfAny(Tab& tab);
    // A load-more that brought nothing: asked again, or given up when a later page went out.
    static void takeBackPage(Tab& tab, int64_t page);

    std::vector<Tab> tabs_;
    int shown_ = 0;
    uint64_t lastNumber_ = 0;
};
