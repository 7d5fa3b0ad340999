// "我的入驻": the current stay, the history segment, the failures with their alerts, and the
// older page that combines the stay with the spending.
#include "MemberListsFixture.h"
#include "core/gateway/GatewayAnswer.h"
#include "member/enter/EnterRecordHistoryTableViewCell.h"
#include "member/enter/EnterRecordTableViewCell.h"
#include "member/enter/MyQNEnterRecordViewController.h"
#include "member/enter/MyQNEnterViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Drives the enter-record screens through MemberListsFixture's fake gateway. Each test sets the
// reply for QN_APP_ENTER_RECORD_QRY before the screen is pushed, because the screen asks as it
// opens. kStay is the one good record: it fills the row and is also the record that a later
// failure must leave in myDict. open() keeps the page so that row() can read its first cell and
// pictureShown() can compare exact alphas. The older page also needs QN_APP_SCORE_DETAIL answered
// before it is pushed.
const json kStay = {{"record_begin", "2026-10-01"}, {"record_end", "2027-03-31"},
                    {"phone", "010-88886666"},      {"card_no", "C-1001"},
                    {"project_id", "P1101"},        {"project_name", "望京中心"}};

}  // namespace

class EnterRecordScreenTest : public MemberListsFixture {
protected:
    std::shared_ptr<MyQNEnterViewController> open() {
        page = push(std::make_shared<MyQNEnterViewController>());
        return page;
    }
    // Yields null when the first cell is not a record cell, which the history-segment test relies
    // on.
    std::shared_ptr<EnterRecordTableViewCell> row() {
        return std::dynamic_pointer_cast<EnterRecordTableViewCell>(
            page->myTable->cellForRowAtIndexPath({0, 0}));
    }
    // Shown means exactly fully opaque picture and fully hidden table, so a partial fade counts as
    // not shown.
    bool pictureShown() const {
        return page->myBGImageView->alpha() == 1 && page->myTable->alpha() == 0;
    }
    std::shared_ptr<MyQNEnterViewController> page;
};

TEST_F(EnterRecordScreenTest, TheStayShowsWithItsCaptionsAndTheTokenGoesInBodyAndHeader) {
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay));
    open();
    auto asked = gateway.lastRequest("QN_APP_ENTER_RECORD_QRY");
    ASSERT_TRUE(asked);
    // The record is asked on the OAuth route, with the token both in the JSON body and in the
    // header.
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(asked->json["oauth_token"], kToken);
    EXPECT_EQ(asked->header("oauth_token"), kToken);
    EXPECT_EQ(driver->title(), "我的入驻");
    // Phone and card number carry their captions, while the two dates are shown bare.
    EXPECT_EQ(row()->telephoneLable->text(), "联系方式：010-88886666");
    EXPECT_EQ(row()->entranceCardNumLable->text(), "门禁卡号：C-1001");
    EXPECT_EQ(row()->startTimeLable->text(), "2026-10-01");
    EXPECT_EQ(row()->endTimeLable->text(), "2027-03-31");
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(overlayShown(*page));
    EXPECT_TRUE(alerts().empty());

    // The pulls only end; nothing is asked again.
    gateway.clearRequests();
    // ok() fails the test with a dump of the screen when no list named recordList can be pulled.
    ASSERT_TRUE(driver->pullToRefresh("recordList").ok()) << screen();
    settle();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_FALSE(pulling(*page->myTable));
}

TEST_F(EnterRecordScreenTest, NullValuesShowTheCaptionsAlone) {
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope({{"record_begin", nullptr},
                                                                  {"record_end", nullptr},
                                                                  {"phone", nullptr},
                                                                  {"card_no", nullptr}}));
    open();
    // Null values leave only the caption, and the dates become empty text.
    EXPECT_EQ(row()->telephoneLable->text(), "联系方式：");
    EXPECT_EQ(row()->entranceCardNumLable->text(), "门禁卡号：");
    EXPECT_EQ(row()->startTimeLable->text(), "");
    EXPECT_EQ(row()->endTimeLable->text(), "");
    EXPECT_FALSE(shows("(null)"));
}

TEST_F(EnterRecordScreenTest, FailuresShowThePictureWithTheirAlertsAndEndEveryIndicator) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    // Each case first opens on the good stay, so the failure must replace a shown row with the
    // picture. Null results, a list where an object belongs and an HTTP 500 all show the picture
    // without an alert.
    const std::vector<Case> cases = {
        // The raw code first, then the code's own sentence.
        {"a refusal", Reply::failure("2001"), {"2001", GatewayAnswer::textForCode("2001")}},
        {"no stay", Reply::json({{"status", "Y"}, {"results", nullptr}}), {}},
        {"a list for results", Reply::envelope(json::array({kStay})), {}},
        {"no answer", Reply::text("down", "text/plain", 500), {}},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay));
        open();
        ASSERT_FALSE(pictureShown()) << c.name;
        gateway.onService("QN_APP_ENTER_RECORD_QRY", c.reply);
        // Asking again: history, then the current segment.
        tap("历史入驻记录");
        tap("入驻记录");
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        EXPECT_TRUE(pictureShown()) << c.name;
        EXPECT_FALSE(overlayShown(*page)) << c.name;
        EXPECT_FALSE(pulling(*page->myTable)) << c.name;
        // The last record is kept for a later answer.
        EXPECT_EQ(page->myDict, kStay) << c.name;
        // Popping and settling lets the next case start on a freshly pushed page.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(EnterRecordScreenTest, HistoryShowsThePictureAndAsksNothing) {
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay));
    open();
    gateway.clearRequests();
    tap("历史入驻记录");
    EXPECT_TRUE(pictureShown());
    // Switching to history sends no request but sets isRecordHistory, and the switch back asks
    // exactly once.
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_TRUE(page->isRecordHistory);
    tap("入驻记录");
    EXPECT_EQ(gateway.requestsFor("QN_APP_ENTER_RECORD_QRY").size(), 1u);
    EXPECT_FALSE(pictureShown());
}

TEST_F(EnterRecordScreenTest, ARecordArrivingOnTheHistorySegmentShowsItsEmptyRow) {
    // The answer is delayed by 0.2 so the segment can be switched to history before it arrives.
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay).after(0.2));
    page = std::make_shared<MyQNEnterViewController>();
    navigation->pushViewController(page, false);
    // The index is set and the action called directly, as a tap on the second segment would do.
    page->segmentControl->setSelectedSegmentIndex(1);
    page->segmentContolAction();
    settle();
    // The arriving record hides the picture, yet the first cell is not a record cell: history
    // shows an empty row.
    EXPECT_FALSE(pictureShown());
    auto cell = page->myTable->cellForRowAtIndexPath({0, 0});
    EXPECT_FALSE(std::dynamic_pointer_cast<EnterRecordTableViewCell>(cell));
}

class OlderEntryRecordPageTest : public MemberListsFixture {};

TEST_F(OlderEntryRecordPageTest, AGoodRecordLeavesTheCardAndAFailureGivesWayToTheSadFace) {
    // The spending list is answered empty for every case, so only the record's reply differs.
    gateway.onService("QN_APP_SCORE_DETAIL", Reply::envelope(json::array()));
    struct Case {
        std::string name;
        Reply reply;
        bool failed;
        size_t alerts;
    };
    // Unlike the newer screen, null results count as a success here. Only the refusal, with one
    // alert, and the HTTP 500, with none, hide the table and the top view and create the sad face.
    const std::vector<Case> cases = {
        {"a record", Reply::envelope(kStay), false, 0},
        {"no stay", Reply::json({{"status", "Y"}, {"results", nullptr}}), false, 0},
        {"a refusal", Reply::failure("1001"), true, 1},
        {"no answer", Reply::text("down", "text/plain", 500), true, 0},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_ENTER_RECORD_QRY", c.reply);
        gateway.clearRequests();
        auto page = push(std::make_shared<MyQNEnterRecordViewController>());
        EXPECT_EQ(alerts().size(), c.alerts) << c.name;
        EXPECT_EQ(gateway.lastRequest("QN_APP_SCORE_DETAIL")->json["oauth_token"], kToken);
        // The start label stays empty even for a good record, as the test name says the card is
        // left as it is.
        EXPECT_EQ(page->recordTopView->startLable->text(), "") << c.name;
        EXPECT_EQ(page->myTable->alpha(), c.failed ? 0 : 1) << c.name;
        EXPECT_EQ(page->recordTopView->alpha(), c.failed ? 0 : 1) << c.name;
        EXPECT_EQ(page->sadImageView != nullptr, c.failed) << c.name;
        if (c.failed) {
            EXPECT_EQ(page->tipsLabel->text(), "暂无数据") << c.name;
            // Centred in the page below the bar.
            EXPECT_DOUBLE_EQ(page->sadImageView->frame().midX(), 160) << c.name;
            // (568 − 64) / 2 = 252, and a midX of 160 is half of a width of 320.
            EXPECT_DOUBLE_EQ(page->sadImageView->frame().midY(), (568 - 64) / 2.0) << c.name;
        }
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OlderEntryRecordPageTest, TheHistoryRowLoadsFromItsLayout) {
    auto cell = EnterRecordHistoryTableViewCell::load();
    ASSERT_TRUE(cell);
    // Every outlet must be connected by the layout, or the load is not usable.
    EXPECT_TRUE(cell->startTimeLable && cell->endTimeLable && cell->projectNameLable &&
                cell->orderIDLable);
}
