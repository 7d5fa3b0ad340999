#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/widgets/PagedListState.h"

using nlohmann::json;
using Kind = PagedListState::Kind;
using Request = PagedListState::Request;
using Shows = PagedListState::Shows;

namespace {

// Records named by their page and place ("p2r1": page 2, row 1).
json page(int number, int count = 2) {
    json rows = json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", "p" + std::to_string(number) + "r" + std::to_string(i)}});
    return rows;
}

std::vector<std::string> ids(const json& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.value("id", ""));
    return names;
}

// Two tabs as the member's order lists have them: the second one's counter starts at 0.
PagedListState twoTabs() {
    return PagedListState({{.initialNextPage = 2}, {.initialNextPage = 0}});
}

// A tab holding page 1.
PagedListState loaded() {
    auto state = twoTabs();
    state.didAnswer(state.reload(), page(1));
    return state;
}

}  // namespace

TEST(PagedListStateTest, FirstPageSendsNoPagingKeysAndLoadMoreCountsOnFromTwo) {
    auto state = twoTabs();
    EXPECT_EQ(state.nextPage(0), 2);
    EXPECT_EQ(state.nextPage(1), 0);
    auto first = state.reload();
    EXPECT_EQ(first.kind, Kind::FirstPage);
    EXPECT_EQ(first.page, std::nullopt);
    EXPECT_EQ(PagedListState::pagingKeys(first), json::object());
    // Nothing to continue before the first page has come.
    EXPECT_EQ(state.loadMore(), std::nullopt);

    EXPECT_TRUE(state.didAnswer(first, page(1)).rowsChanged);
    auto second = state.loadMore();
    auto third = state.loadMore();
    ASSERT_TRUE(second && third);
    EXPECT_EQ(PagedListState::pagingKeys(*second),
              json({{"page_size", "10"}, {"current_page", "2"}}));
    EXPECT_EQ(third->page, 3);
    EXPECT_EQ(state.nextPage(0), 4);
    state.didAnswer(*second, page(2));
    state.didAnswer(*third, page(3, 1));
    EXPECT_EQ(ids(state.shownRows()),
              (std::vector<std::string>{"p1r0", "p1r1", "p2r0", "p2r1", "p3r0"}));
    EXPECT_FALSE(state.awaitsFirstPage(0));
    EXPECT_FALSE(state.awaitsMore(0));
}

// A page that brought nothing is asked again by the next load-more, whether the gateway
// refused it or it never arrived; once a later page has gone out it is given up instead, and
// the later pages are not held back by it.
TEST(PagedListStateTest, AFailedPageIsAskedAgainUnlessALaterOneWentOut) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "not delivered");
        auto fail = [&](PagedListState& state, const Request& request) {
            return refused ? state.didRefuse(request) : state.didFail(request);
        };

        auto alone = loaded();
        auto lost = *alone.loadMore();
        EXPECT_TRUE(fail(alone, lost).taken);
        EXPECT_EQ(alone.nextPage(0), 2);
        auto again = *alone.loadMore();
        EXPECT_EQ(again.page, 2);
        alone.didAnswer(again, page(2));
        EXPECT_EQ(ids(alone.shownRows()).size(), 4u);

        auto overtaken = loaded();
        auto two = *overtaken.loadMore();
        auto three = *overtaken.loadMore();
        fail(overtaken, two);
        EXPECT_EQ(overtaken.nextPage(0), 4);
        EXPECT_TRUE(overtaken.didAnswer(three, page(3)).rowsChanged);
        EXPECT_EQ(ids(overtaken.shownRows()),
                  (std::vector<std::string>{"p1r0", "p1r1", "p3r0", "p3r1"}));

        // Both fail, the later one first: both are asked again, in order.
        auto both = loaded();
        auto b2 = *both.loadMore();
        auto b3 = *both.loadMore();
        fail(both, b3);
        fail(both, b2);
        EXPECT_EQ(both.nextPage(0), 2);
        auto again2 = *both.loadMore();
        auto again3 = *both.loadMore();
        EXPECT_EQ(again3.page, 3);
        both.didAnswer(again3, page(3));
        both.didAnswer(again2, page(2, 1));
        EXPECT_EQ(ids(both.shownRows()),
                  (std::vector<std::string>{"p1r0", "p1r1", "p2r0", "p3r0", "p3r1"}));
    }
}

TEST(PagedListStateTest, PagesThatComeBackEarlyWaitForThePageTheyFollow) {
    auto state = loaded();
    auto two = *state.loadMore();
    auto three = *state.loadMore();
    auto four = *state.loadMore();
    EXPECT_FALSE(state.didAnswer(four, page(4)).rowsChanged);
    EXPECT_FALSE(state.didAnswer(three, page(3)).rowsChanged);
    EXPECT_EQ(state.shownRows().size(), 2u);
    EXPECT_TRUE(state.didAnswer(two, page(2, 1)).rowsChanged);
    EXPECT_EQ(ids(state.shownRows()),
              (std::vector<std::string>{"p1r0", "p1r1", "p2r0", "p3r0", "p3r1", "p4r0", "p4r1"}));
}

// Only the newest first page counts; the load-mores sent to continue older rows are dropped
// once it is taken, in whatever order the answers come.
TEST(PagedListStateTest, ANewerFirstPageSupersedesOlderAnswers) {
    auto state = loaded();
    auto oldMore = *state.loadMore();
    auto pull1 = state.reload();
    auto pull2 = state.reload();
    EXPECT_TRUE(state.awaitsFirstPage(0));

    // A load-more answered while the pull is out still continues the rows held.
    EXPECT_TRUE(state.didAnswer(oldMore, page(2)).taken);
    EXPECT_EQ(state.shownRows().size(), 4u);
    EXPECT_TRUE(state.didAnswer(pull2, page(7)).taken);
    EXPECT_FALSE(state.didAnswer(pull1, page(6)).taken);
    EXPECT_FALSE(state.didRefuse(pull1).taken);
    EXPECT_EQ(ids(state.shownRows()), (std::vector<std::string>{"p7r0", "p7r1"}));
    EXPECT_EQ(state.nextPage(0), 2);

    auto more = *state.loadMore();
    auto pull3 = state.reload();
    EXPECT_TRUE(state.didAnswer(pull3, page(8)).taken);
    // Page 2 of the rows the pull replaced.
    EXPECT_FALSE(state.didAnswer(more, page(2)).taken);
    EXPECT_FALSE(state.didFail(more).taken);
    EXPECT_EQ(ids(state.shownRows()), (std::vector<std::string>{"p8r0", "p8r1"}));
    EXPECT_EQ(state.nextPage(0), 2);
    EXPECT_FALSE(state.awaitsFirstPage(0));
    EXPECT_FALSE(state.awaitsMore(0));
}

// Each tab keeps its rows, counter and picture; an answer goes to the tab that asked whichever
// tab is shown, and switching back asks the first page anew.
TEST(PagedListStateTest, TabsKeepTheirOwnRowsAndCounters) {
    auto state = loaded();
    auto unfinishedMore = *state.loadMore();
    auto finishedFirst = state.showTab(1);
    EXPECT_EQ(finishedFirst.tab, 1);
    EXPECT_EQ(state.shownTab(), 1);
    EXPECT_EQ(state.nextPage(1), 0);
    EXPECT_EQ(state.loadMore(), std::nullopt);

    EXPECT_TRUE(state.didAnswer(unfinishedMore, page(2)).taken);
    EXPECT_EQ(state.rows(0).size(), 4u);
    EXPECT_TRUE(state.shownRows().empty());
    state.didAnswer(finishedFirst, page(11, 0));
    EXPECT_EQ(state.shows(1), Shows::EmptyPicture);
    EXPECT_EQ(state.shows(0), Shows::Rows);

    auto back = state.showTab(0);
    auto away = state.showTab(1);
    auto backAgain = state.showTab(0);
    EXPECT_EQ(ids(state.shownRows()).size(), 4u);  // held until an answer replaces them
    EXPECT_FALSE(state.didAnswer(back, page(5)).taken);
    EXPECT_TRUE(state.didAnswer(backAgain, page(6)).taken);
    EXPECT_TRUE(state.didAnswer(away, page(12)).taken);
    EXPECT_EQ(ids(state.rows(0)), (std::vector<std::string>{"p6r0", "p6r1"}));
    EXPECT_EQ(ids(state.rows(1)), (std::vector<std::string>{"p12r0", "p12r1"}));
    EXPECT_EQ(state.nextPage(1), 2);
    EXPECT_EQ(state.showTab(7).tab, 1);
    EXPECT_EQ(state.showTab(-1).tab, 0);
}

TEST(PagedListStateTest, WhatEachOutcomeShows) {
    struct Case {
        const char* name;
        bool rowsHeld;
        Kind kind;
        enum { Answer, Refuse, Fail } outcome;
        json rows;
        Shows shows;
        size_t rowsAfter;
    };
    const Case cases[] = {
        {"first page with rows", true, Kind::FirstPage, Case::Answer, page(3), Shows::Rows, 2},
        {"empty first page empties the tab", true, Kind::FirstPage, Case::Answer, json::array(),
         Shows::EmptyPicture, 0},
        {"orders that are no list", true, Kind::FirstPage, Case::Answer, json({{"a", 1}}),
         Shows::EmptyPicture, 0},
        {"null orders", true, Kind::FirstPage, Case::Answer, nullptr, Shows::EmptyPicture, 0},
        {"refused first page keeps the rows", true, Kind::FirstPage, Case::Refuse, nullptr,
         Shows::EmptyPicture, 2},
        {"undelivered first page changes nothing", true, Kind::FirstPage, Case::Fail, nullptr,
         Shows::Rows, 2},
        {"empty page with rows held", true, Kind::MorePage, Case::Answer, json::array(),
         Shows::Rows, 2},
        {"refused page with rows held", true, Kind::MorePage, Case::Refuse, nullptr, Shows::Rows,
         2},
        {"refused page without rows", false, Kind::MorePage, Case::Refuse, nullptr,
         Shows::EmptyPicture, 0},
        {"page with rows after none", false, Kind::MorePage, Case::Answer, page(2), Shows::Rows, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = twoTabs();
        state.didAnswer(state.reload(), c.rowsHeld ? page(1) : json::array());
        Request request =
            c.kind == Kind::FirstPage ? state.reload() : state.loadMore().value_or(Request{});
        switch (c.outcome) {
            case Case::Answer:
                state.didAnswer(request, c.rows);
                break;
            case Case::Refuse:
                state.didRefuse(request);
                break;
            case Case::Fail:
                state.didFail(request);
                break;
        }
        EXPECT_EQ(state.shows(0), c.shows);
        EXPECT_EQ(state.shownRows().size(), c.rowsAfter);
    }
}

// The generic list names page 1 on its second tab's first page, so its load-more asks 2 next.
TEST(PagedListStateTest, AFirstPageCanNameItsPage) {
    PagedListState state({{}, {.firstPage = 1}});
    auto first = state.showTab(1);
    EXPECT_EQ(PagedListState::pagingKeys(first),
              json({{"page_size", "10"}, {"current_page", "1"}}));
    state.didAnswer(first, page(1));
    EXPECT_EQ(state.loadMore()->page, 2);
}

TEST(PagedListStateTest, RowsAreLookedUpOnlyWhereTheyExist) {
    auto state = loaded();
    ASSERT_NE(state.row(0, 1), nullptr);
    EXPECT_EQ(state.row(0, 1)->value("id", ""), "p1r1");
    EXPECT_EQ(state.row(0, 2), nullptr);
    EXPECT_EQ(state.row(0, -1), nullptr);
    EXPECT_EQ(state.row(1, 0), nullptr);
    EXPECT_EQ(state.row(5, 0), nullptr);
}
