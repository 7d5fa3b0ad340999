// The FAQ: its pages with failures, reloads and late answers, and the page of one question
// whose answer may be taller than the screen.
#include <set>

#include "MemberListsFixture.h"
#include "member/faq/FaqBubbleLayout.h"
#include "member/faq/My5TCommonProblemsDetailViewController.h"
#include "member/faq/My5TCommonProblemsTableViewCell.h"
#include "member/faq/My5TCommonProblemsViewController.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/TextMeasurer.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// Builds `count` entries whose texts end in "number-index", with the index counted from 1. For
// example, page(2, 4) ends with "问题2-4", which the pull-up test finds in row 13.
json page(int number, int count) {
    json faqs = json::array();
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(number) + "-" + std::to_string(i + 1);
        faqs.push_back({{"question", "问题" + n}, {"answer", "回答" + n}});
    }
    return {{"faqs", faqs}};
}

// "current_page" of a request; "" for the first page, which carries no keys.
std::string pageAsked(const RecordedRequest& request) {
    // The default "" makes a request without the key read the same as one for the first page. The
    // fake gateway's handler picks its answer from this string.
    return request.json.value("current_page", "");
}

}  // namespace

// SetUp installs the default page answers before any screen exists. open() keeps the pushed screen
// in `list`, which the other helpers need, so they may only be called after open().
class FaqScreenTest : public MemberListsFixture {
protected:
    void SetUp() override {
        MemberListsFixture::SetUp();
        answerPages();
    }
    // The first page of ten, a second of four, then nothing; pages named in `failing` fail.
    void answerPages(std::set<std::string> failing = {}) {
        // The lambda captures `failing` by value, so the set outlives this call. A later call
        // installs other answers, and the screen's next request gets them.
        gateway.onService("QN_APP_FAQ", [failing](const RecordedRequest& request) {
            std::string asked = pageAsked(request);
            // The failure check comes first, so putting "" in `failing` makes even the first page
            // fail.
            if (failing.count(asked)) return Reply::failure("9002");
            if (asked.empty()) return Reply::envelope(page(1, 10));
            // Page "2" has four entries. Every later page number gets an empty "faqs" array.
            return Reply::envelope(asked == "2" ? page(2, 4) : json{{"faqs", json::array()}});
        });
    }
    std::shared_ptr<My5TCommonProblemsViewController> open() {
        list = push(std::make_shared<My5TCommonProblemsViewController>());
        return list;
    }
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        // One entry per recorded request, with the first page showing as "".
        for (auto& r : gateway.requestsFor("QN_APP_FAQ")) pages.push_back(pageAsked(r));
        return pages;
    }
    // Calls loadMoreData directly instead of using the driver's gesture. settle() then lets the
    // answer land before the next step asks again.
    void pullUp() {
        list->loadMoreData();
        settle();
    }
    // Casts the cell of section 0 to the FAQ cell. If the cell were of another type, the cast
    // would give null and this would crash.
    std::string question(int row) {
        return std::dynamic_pointer_cast<My5TCommonProblemsTableViewCell>(
                   list->myTable->cellForRowAtIndexPath({0, row}))
            ->qusetionLable->text();
    }
    std::shared_ptr<My5TCommonProblemsViewController> list;
};

TEST_F(FaqScreenTest, TheFirstPageAsksWithoutKeysAndSignedOutToo) {
    // Signs out before open(), so the first request is built with no token.
    QNLoginStatus::sharedInstance().logout();
    open();
    auto asked = gateway.lastRequest("QN_APP_FAQ");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
    for (const char* key : {"current_page", "page_size", "oauth_token"}) {
        EXPECT_FALSE(asked->json.contains(key)) << key;
    }
    EXPECT_EQ(driver->title(), "常见问题");
    EXPECT_EQ(list->myTable->numberOfRows(0), 10);
    EXPECT_EQ(question(0), "问题1-1");
    EXPECT_FALSE(pulling(*list->myTable));
}

TEST_F(FaqScreenTest, PullUpsAppendPagesAndAskAFailedPageAgain) {
    answerPages({"2"});
    open();
    // The driver's loadMore on "faqList" goes through the list's own pull-up, while pullUp() below
    // calls the method directly.
    ASSERT_TRUE(driver->loadMore("faqList").ok()) << screen();
    settle();
    // The alert text is the failure code itself, not a message looked up from it.
    EXPECT_EQ(alerts(), std::vector<std::string>{"9002"}) << "the raw code";
    EXPECT_FALSE(pulling(*list->myTable));
    // The failed page adds no rows.
    EXPECT_EQ(list->myTable->numberOfRows(0), 10);
    answerPages();
    // This asks for "2" again and gets four rows, making 14.
    pullUp();
    pullUp();  // an empty page changes nothing ...
    pullUp();  // ... and the next asks for the page after it
    // The first page is asked once. Page "2" is asked twice because the first try failed. The
    // empty page "3" still moves paging on, so the last pull-up asks for "4".
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"", "2", "2", "3", "4"}));
    EXPECT_EQ(list->myTable->numberOfRows(0), 14);
    // Row 13, the fourteenth, is the last entry of page 2.
    EXPECT_EQ((*list->list->shownRow(13))["question"], "问题2-4");
}

TEST_F(FaqScreenTest, AReloadStartsThePagesAgain) {
    open();
    pullUp();
    pullUp();
    ASSERT_TRUE(driver->pullToRefresh("faqList").ok()) << screen();
    settle();
    pullUp();
    // After pages 2 and 3, the reload asks for "" again, and the next pull-up starts over at "2".
    // That gives 10 + 4 = 14 rows.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"", "2", "3", "", "2"}));
    EXPECT_EQ(list->myTable->numberOfRows(0), 14);
    EXPECT_FALSE(pulling(*list->myTable));
}

TEST_F(FaqScreenTest, APageAskedBeforeAReloadIsDroppedWhenItComesLate) {
    open();
    gateway.onService("QN_APP_FAQ", [](const RecordedRequest& request) {
        std::string asked = pageAsked(request);
        if (asked.empty()) return Reply::envelope(page(1, 10));
        // The page-2 answer is held back 0.3 s, so the reload's first page arrives before it.
        return Reply::envelope(page(2, 4)).after(0.3);
    });
    // There is no settle() between these two calls, so page 2 is still waiting for its answer when
    // the reload starts.
    list->loadMoreData();
    list->loadNewData();
    settle();
    EXPECT_EQ(list->myTable->numberOfRows(0), 10) << "no second page after the new first";
    // The late answer is dropped without moving paging: the next page is still 2.
    EXPECT_EQ(list->list->state().nextPage(0), 2);
    EXPECT_FALSE(pulling(*list->myTable));
}

TEST_F(FaqScreenTest, AFailedOrEmptyReloadShowsThePicture) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
        int rowsKept;
    };
    // In every case the picture becomes the table's background. Empty or missing "faqs" clears the
    // rows, while a refusal or a non-JSON 500 keeps the first page's 10 rows.
    const std::vector<Case> cases = {
        {"an empty page", Reply::envelope({{"faqs", json::array()}}), {}, 0},
        {"no faqs", Reply::envelope(json::object()), {}, 0},
        // The rows are kept for the next answer, the picture behind them.
        {"a refusal, its raw code", Reply::failure(1005), {"1005"}, 10},
        {"no answer", Reply::text("down", "text/plain", 500), {}, 10},
    };
    for (const auto& c : cases) {
        // Each case puts back the default answers and opens a fresh screen, so it starts with 10
        // rows. Only the reload then gets the case's reply.
        answerPages();
        open();
        gateway.onService("QN_APP_FAQ", c.reply);
        ASSERT_TRUE(driver->pullToRefresh("faqList").ok()) << c.name;
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        EXPECT_EQ(list->myTable->backgroundView(), list->list->emptyPicture) << c.name;
        EXPECT_EQ(list->myTable->alpha(), 1) << c.name << ": the list stays and can be pulled";
        EXPECT_EQ(list->list->shownCount(), c.rowsKept) << c.name;
        EXPECT_FALSE(pulling(*list->myTable)) << c.name;
        // Pops the screen without animation and settles, so the next case pushes onto the same
        // stack.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(FaqScreenTest, ARowOpensItsQuestionAndALongAnswerScrolls) {
    std::string longAnswer;
    // Sixty lines make the answer taller than the visible screen.
    for (int i = 0; i < 60; ++i) longAnswer += "会员可以在个人中心查看入驻记录与消费明细。\n";
    gateway.onService(
        "QN_APP_FAQ",
        Reply::envelope({{"faqs",
                          {{{"question", "如何查看入驻记录？"}, {"answer", longAnswer}},
                           {{"question", nullptr}, {"answer", nullptr}}}}}));
    open();
    tapRow("如何查看入驻记录？");
    auto detail = std::dynamic_pointer_cast<My5TCommonProblemsDetailViewController>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(driver->title(), "问题详情");
    EXPECT_EQ(detail->questionView->questionLable->text(), "如何查看入驻记录？");
    // The answer ends below 568 - 64, the visible height this test takes, so its end can only be
    // reached by scrolling.
    EXPECT_GT(detail->answerView->frame().maxY(), 568 - 64);
    // The scroll content reaches at least to the answer's bottom, so the whole answer can be
    // scrolled into view.
    EXPECT_GE(detail->scrollView->contentSize().height, detail->answerView->frame().maxY());
    // The answer starts 10 pt below the question's bubble.
    EXPECT_DOUBLE_EQ(detail->answerView->frame().y(), detail->questionView->frame().maxY() + 10);

    navigation->popViewController(false);
    settle();
    list->myTable->selectRow(ui::IndexPath{0, 1}, false);
    // Selects the row and then calls the delegate method itself, as a tap would.
    list->didSelectRow(*list->myTable, {0, 1});
    settle();
    detail = std::dynamic_pointer_cast<My5TCommonProblemsDetailViewController>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->answerView->answerLable->text(), "") << "null shows as nothing";
}

TEST(FaqBubbleLayoutTest, BubblesGrowWithTheirTextsWithinTheScreenLessFifty) {
    auto fixed = std::make_shared<ui::FixedTextMeasurer>();
    // The fixed measurer makes text heights the same on every run. It is cleared before the
    // assertions so other tests do not measure with it.
    ui::TextMeasurer::setCurrent(fixed);
    auto layout = FaqBubbleLayout::make("Q", "A\nB\nC", 320);
    auto q = FaqBubbleLayout::measure("Q", 320);
    auto a = FaqBubbleLayout::measure("A\nB\nC", 320);
    ui::TextMeasurer::setCurrent(nullptr);
    EXPECT_GT(a.height, q.height);
    // The question bubble is its text plus 20. The answer starts a further 10 below, at q + 30,
    // and is its text plus 25. For example, a question 18 high gives a bubble of 38 and an answer
    // starting at 48.
    EXPECT_DOUBLE_EQ(layout.questionView.height(), q.height + 20);
    EXPECT_DOUBLE_EQ(layout.answerView.y(), q.height + 30);
    EXPECT_DOUBLE_EQ(layout.answerView.height(), a.height + 25);
    EXPECT_DOUBLE_EQ(layout.contentHeight, layout.answerView.maxY());
}
