/*
 * Tests the notices list screen against a fake gateway: paging through load-more and
 * pull-to-refresh, retrying a failed page, empty and malformed answers, deleting a row by sliding
 * it aside, and the cell's layout. The helpers build notice records and whole pages, and the
 * fixture pushes the controller and reads back the recorded list requests. Opening the screen
 * sends the first list request, so each test registers its gateway reply before calling open().
 * Many expectations go through dataSource(), pageCount() and whether the table's background view
 * is the empty-state picture.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/notices/NoticesTableViewCell.h"
#include "community/notices/NoticesViewController.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/RefreshControl.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Builds one notice whose id and body both carry n, e.g. notice(3) gives id "N3". A null title or
// time is kept null, so a test can check how the cell shows missing fields.
json notice(int n, json title = nullptr, json time = "2026-01-02 10:00") {
    return {{"message_id", "N" + std::to_string(n)},
            {"message_title", title.is_null() ? json() : title},
            {"message_content", "第" + std::to_string(n) + "条"},
            {"message_time", time}};
}

// Builds a list answer holding count titled notices numbered from first: page(11, 10) gives N11 to
// N20, and page(21, 3) gives N21 to N23.
json page(int first, int count) {
    json messages = json::array();
    for (int i = first; i < first + count; ++i) messages.push_back(notice(i, "标题"));
    return {{"messages", messages}};
}

}  // namespace

// Fixture for the notices screen, built on the shared community fixture that supplies gateway,
// driver, navigation and settle().
class NoticesTest : public CommunityFixture {
protected:
    // Pushes a fresh controller; the first list request is already recorded when this returns.
    std::shared_ptr<NoticesViewController> open() {
        return push(std::make_shared<NoticesViewController>());
    }
    // The page numbers asked for, in order ("first" for a request without paging keys).
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        // Walks every recorded request to the list service in order, so a retried page shows up
        // twice.
        for (auto& r : gateway.requestsFor(NoticesViewController::kListService)) {
            pages.push_back(r.json.contains("current_page")
                                ? r.json["current_page"].get<std::string>()
                                : "first");
        }
        return pages;
    }
    // The empty-state picture lies behind the list.
    static bool pictureShown(const NoticesViewController& notices) {
        // Compares the two views by identity; the picture counts as shown only while it is the
        // table's background view.
        return notices.myTable->backgroundView() == notices.myBGImageView;
    }
};

// The handler answers a request without paging keys with N1 to N10, page "2" with N11 to N20, and
// any other page with N21 to N23.
TEST_F(NoticesTest, TheFirstPageReplacesTheListAndFurtherPagesAreAppended) {
    gateway.onService(
        NoticesViewController::kListService, [](const testsupport::RecordedRequest& r) {
            if (!r.json.contains("current_page")) return Reply::envelope(page(1, 10));
            return Reply::envelope(r.json["current_page"] == "2" ? page(11, 10) : page(21, 3));
        });
    auto notices = open();
    EXPECT_EQ(driver->title(), "消息通知");
    auto first = gateway.lastRequest(NoticesViewController::kListService);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->json["user_id"], "U1001");
    // The token is checked both in the JSON body and in the request header.
    EXPECT_EQ(first->json["oauth_token"], kToken) << "the token goes in the body too";
    EXPECT_EQ(first->header("oauth_token"), kToken);
    EXPECT_EQ(notices->dataSource().size(), 10u);
    EXPECT_FALSE(pictureShown(*notices));

    ASSERT_TRUE(driver->loadMore("myTable").ok());
    settle();
    ASSERT_TRUE(driver->loadMore("myTable").ok());
    settle();
    // Two load-mores ask for pages 2 and 3, giving 10 + 10 + 3 = 23 rows that end with N23.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"first", "2", "3"}));
    EXPECT_EQ(notices->dataSource().size(), 23u);
    EXPECT_EQ(notices->dataSource().back()["message_id"], "N23");
    // The page size goes as the text "10", not as a number.
    EXPECT_EQ(gateway.lastRequest(NoticesViewController::kListService)->json["page_size"], "10");
    EXPECT_FALSE(notices->myTable->refreshFooter()->isRefreshing());
    // The list is scrolled back to the top first, since the pull-down is made from the top of the
    // list.
    notices->myTable->setContentOffset({0, 0});  // back at the top of the list
    ASSERT_TRUE(driver->pullToRefresh("myTable").ok());
    settle();
    EXPECT_EQ(pagesAsked().back(), "first");
    EXPECT_EQ(notices->dataSource().size(), 10u) << "a pull down starts again from the first page";
    EXPECT_FALSE(notices->myTable->refreshHeader()->isRefreshing());
    // After a reload, pageCount() is the next page a load-more will ask for, so it goes back to 2.
    EXPECT_EQ(notices->pageCount(), 2);
}

// The list's pull controls keep their own words, read from the text tables.
TEST_F(NoticesTest, ThePullControlsKeepTheirOwnWords) {
    // Only the control titles matter here; three rows are enough to build the header and footer.
    gateway.onService(NoticesViewController::kListService, Reply::envelope(page(1, 3)));
    auto notices = open();
    auto header = notices->myTable->refreshHeader();
    auto footer = notices->myTable->refreshFooter();
    EXPECT_EQ(header->title(ui::RefreshState::Idle), "Pull down to refresh");
    EXPECT_EQ(header->title(ui::RefreshState::Pulling), "Release to refresh");
    EXPECT_EQ(header->title(ui::RefreshState::Refreshing), "Loading ...");
    // The footer shows no words while idle.
    EXPECT_EQ(footer->title(ui::RefreshState::Idle), "");
    EXPECT_EQ(footer->title(ui::RefreshState::Refreshing), "Loading more ...");
    EXPECT_EQ(footer->title(ui::RefreshState::NoMoreData), "No more data");
}

// Each case fails page 2 once and then lets it through; a refusal raises one alert, a failed
// transfer raises none.
TEST_F(NoticesTest, AFailedLoadMoreIsAskedAgainByTheNextOne) {
    struct Case {
        const char* what;
        Reply failure;
        size_t alerts;
    };
    const Case cases[] = {
        {"a transfer that failed", Reply::empty(500), 0},
        {"refused", Reply::failure("1001"), 1},
    };
    // Captured by reference so the handler sees the change made partway through each case.
    bool failPage2 = true;
    for (const Case& c : cases) {
        // Each case starts from the root with no recorded requests, so pagesAsked() lists only
        // that case's requests.
        navigation->popToRootViewController(false);
        settle();
        gateway.clearRequests();
        failPage2 = true;
        gateway.onService(
            NoticesViewController::kListService,
            [&failPage2, failure = c.failure](const testsupport::RecordedRequest& r) {
                if (!r.json.contains("current_page")) return Reply::envelope(page(1, 10));
                if (r.json["current_page"] == "2" && failPage2) return failure;
                return Reply::envelope(r.json["current_page"] == "2" ? page(11, 10) : page(21, 2));
            });
        auto notices = open();
        // Calls the controller's load-more directly rather than dragging the table.
        notices->loadMoreData();
        settle();
        EXPECT_EQ(drainAlerts().size(), c.alerts) << c.what;
        EXPECT_EQ(notices->dataSource().size(), 10u) << c.what;
        EXPECT_FALSE(notices->myTable->refreshFooter()->isRefreshing()) << c.what;
        // A failed page leaves pageCount() at 2, which is why the next load-more asks for page 2
        // again.
        EXPECT_EQ(notices->pageCount(), 2) << c.what;
        failPage2 = false;
        notices->loadMoreData();
        settle();
        notices->loadMoreData();
        settle();
        // The failed "2", the retried "2", then "3"; the rows come to 10 + 10 + 2 = 22, with N11
        // at index 10.
        EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"first", "2", "2", "3"})) << c.what;
        const auto& rows = notices->dataSource();
        ASSERT_EQ(rows.size(), 22u) << c.what;
        EXPECT_EQ(rows[10]["message_id"], "N11") << c.what << ": the pages follow in order";
        EXPECT_EQ(rows.back()["message_id"], "N22") << c.what;
        auto last = gateway.lastRequest(NoticesViewController::kListService);
        EXPECT_EQ(last->json["page_size"], "10");
        EXPECT_EQ(last->json["user_id"], "U1001");
        EXPECT_FALSE(pictureShown(*notices)) << c.what;
    }
}

// The first page brings ten notices, and every later page brings an empty messages array.
TEST_F(NoticesTest, EmptyAnswersShowThePictureOnlyWhenTheListHasNoRows) {
    gateway.onService(NoticesViewController::kListService,
                      [&](const testsupport::RecordedRequest& r) {
                          if (!r.json.contains("current_page")) return Reply::envelope(page(1, 10));
                          return Reply::envelope(json{{"messages", json::array()}});
                      });
    auto notices = open();
    notices->loadMoreData();
    settle();
    EXPECT_EQ(notices->dataSource().size(), 10u)
        << "a load-more that brings nothing keeps the rows";
    EXPECT_FALSE(pictureShown(*notices)) << "rows are shown: the picture stays hidden";

    // A reload that brings nothing is the list now: a notice deleted elsewhere does not linger.
    gateway.onService(NoticesViewController::kListService,
                      Reply::envelope(json{{"messages", json::array()}}));
    // A reload that brings nothing clears the rows, shows the picture and sets pageCount() back to
    // 2.
    notices->loadNewData();
    settle();
    EXPECT_TRUE(pictureShown(*notices));
    EXPECT_TRUE(notices->dataSource().empty());
    EXPECT_EQ(notices->pageCount(), 2);
}

// Each answer that is not a list of notice records leaves the list empty with the picture shown;
// only the refusal raises an alert.
TEST_F(NoticesTest, AnswersThatAreNoListOfNoticesShowThePictureWithoutRows) {
    struct Case {
        const char* what;
        Reply reply;
        size_t alerts;
    };
    const Case cases[] = {
        {"results null", Reply::envelope(nullptr), 0},
        {"messages a text", Reply::envelope(json{{"messages", "none"}}), 0},
        {"a notice that is no record", Reply::envelope(json{{"messages", json::array({1, 2})}}), 0},
        {"refused", Reply::failure("1001"), 1},
        {"a transfer that failed", Reply::empty(500), 0},
    };
    // Each case pops back to the root so a fresh screen makes its own first request.
    for (const Case& c : cases) {
        navigation->popToRootViewController(false);
        settle();
        gateway.onService(NoticesViewController::kListService, c.reply);
        auto notices = open();
        EXPECT_TRUE(pictureShown(*notices)) << c.what;
        EXPECT_TRUE(notices->dataSource().empty()) << c.what;
        EXPECT_EQ(drainAlerts().size(), c.alerts) << c.what;
    }
}

// Dragging a row 120 points to the left reveals its delete button; tapping it sends that row's id
// to the remove service and then reloads from the first page.
TEST_F(NoticesTest, ARowSlidAsideDeletesItsNoticeAndTheListStartsAgain) {
    gateway.onService(NoticesViewController::kListService, Reply::envelope(page(1, 3)));
    // A text answer from the remove service becomes the alert's words.
    gateway.onService(NoticesViewController::kRemoveService, Reply::envelope("删除成功"));
    auto notices = open();
    ASSERT_TRUE(driver->dragRow("第2条", -120).ok());
    settle();
    ASSERT_TRUE(notices->myTable->deleteButton());
    EXPECT_EQ(notices->myTable->deleteButton()->currentTitle(), "删除");
    // The list reply is switched to a single notice before the tap, so the reload can be seen as
    // the rows dropping to 1.
    gateway.onService(NoticesViewController::kListService, Reply::envelope(page(1, 1)));
    tap("删除");
    auto removed = gateway.lastRequest(NoticesViewController::kRemoveService);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->json["message_id"], "N2");
    EXPECT_EQ(removed->json["oauth_token"], kToken);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"删除成功"});
    EXPECT_EQ(notices->dataSource().size(), 1u) << "reloaded from the first page";

    // An answer that is a list, not text, gets the screen's own words in the alert.
    gateway.onService(NoticesViewController::kRemoveService, Reply::envelope(json::array()));
    ASSERT_TRUE(driver->dragRow("第1条", -120).ok());
    ASSERT_TRUE(driver->tapText("删除").ok());
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已删除"}) << "a list for words";

    // A refusal shows the words for its code and does not reload, so the single row stays.
    gateway.onService(NoticesViewController::kRemoveService, Reply::failure("2001"));
    ASSERT_TRUE(driver->dragRow("第1条", -120).ok());
    ASSERT_TRUE(driver->tapText("删除").ok());
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"记录不存在"});
    EXPECT_EQ(notices->dataSource().size(), 1u) << "a refused delete leaves the list";
}

TEST_F(NoticesTest, ANullTitleOrTimeShowsEmptyAndTheRowFollowsTheBody) {
    // A fixed text measurer makes the measured body height the same from run to run.
    ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());
    auto cell = NoticesTableViewCell::create();
    json record = notice(1, nullptr, nullptr);
    // A 60-character body is long enough to wrap at the 250 pt width.
    record["message_content"] = std::string(60, 'x');
    cell->setContentWithDictionary(record);
    EXPECT_EQ(cell->titleLable->text(), "");
    EXPECT_EQ(cell->timeLable->text(), "");
    // 320 pt screen, 20 pt icon: the body wraps at 250 pt.
    EXPECT_EQ(NoticesTableViewCell::contentWidth(), 250);
    double body = ui::TextMeasurer::current()
                      .measure(record["message_content"], ui::Font::system(13), 250)
                      .height;
    // The row is the body height plus 70, the background box is the body plus 60 inset 10 by 5,
    // and the time label sits 40 below the body's top; with no body the row measures 70.
    EXPECT_EQ(NoticesTableViewCell::rowHeight(record), body + 70);
    EXPECT_EQ(cell->bgView->frame(), ui::Rect(10, 5, 300, body + 60));
    EXPECT_EQ(cell->timeLable->frame(), ui::Rect(90, 40 + body, 200, 20));
    json missing = {{"message_id", "N9"}};
    EXPECT_EQ(NoticesTableViewCell::rowHeight(missing), 70) << "no body measures as empty";
}
