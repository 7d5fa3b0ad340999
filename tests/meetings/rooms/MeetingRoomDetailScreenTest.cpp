/*
 * Drives MeetingRoomDetailViewController against a fake gateway through the shared meetings
 * fixture. open() gives the controller the booking request and the row texts before pushing it, so
 * the details request leaves at once and the screen fills from the QN_APP_CONFERENCE_DETAILS
 * answer. The tests check what shows before and after that answer, how the submit button hands the
 * room to SubmitOrderViewController, which answers leave the button hidden, and how the length of
 * the fee text moves the header layout. Sites are cached and a member is signed in before every
 * test.
 */
#include "MeetingsScreenFixture.h"
#include "core/widgets/TwoToneLabel.h"
#include "meetings/rooms/MeetingRoomDetailViewController.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/SubmitOrderViewController.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// Every test opens the room with this booking: two hours from 09:30, which matches the 09:30 and 2
// given to the row texts in open().
const json kRequest = {{"book_date", "2026-03-11"},
                       {"start_time", "09:30"},
                       {"end_time", "11:30"},
                       {"conference_id", "M110102"},
                       {"project_id", "P1101"}};

// Details answer for room M110102 with one picture. The pay amount and the facilities text are the
// parts the tests vary, null included.
json details(json payAmount = "199.90", json facilities = "投影仪、白板") {
    return {
        {"conference_id", "M110102"},
        {"conference_name", "黄山厅"},
        {"conference_capacity", 6},
        {"conference_img_paths", json::array({{{"conference_img_path", "/static/rooms/m2.png"}}})},
        {"conference_fac_info", facilities},
        {"price_desc", "¥100.00/小时"},
        {"order_amount", "200.00"},
        {"pay_amount", payAmount},
        {"project_id", "P1101"}};
}

}  // namespace

class MeetingRoomDetailScreenTest : public MeetingsScreenFixture {
protected:
    void SetUp() override {
        MeetingsScreenFixture::SetUp();
        cacheSites();
        signIn();
    }
    // The request is made before the push, so it is already under way when the view loads, as the
    // first test's runUntil expects.
    void open() {
        detail = std::make_shared<MeetingRoomDetailViewController>();
        detail->requestConferenceDetailsWithParameters(kRequest);
        detail->setCellDetailTextArray({"北京•Quorin 望京中心", "2026-03-11", "09:30", "2"});
        detail->setPriceDesc("¥100.00/小时");
        navigation->pushViewController(detail, false);
    }
    // The two amount rows as read.
    std::vector<std::string> amounts() {
        // Rows 0 and 1 of section 1 are the total and the payable amount. A missing cell, or one
        // of another type, reads as (no row), so the comparison fails visibly.
        std::vector<std::string> texts;
        for (int row : {0, 1}) {
            auto cell = std::dynamic_pointer_cast<OrderTableAmountClassCell>(
                detail->conferenceDetailTable->cellForRowAtIndexPath({1, row}));
            texts.push_back(cell ? cell->amountLabel()->text() : "(no row)");
        }
        return texts;
    }

    std::shared_ptr<MeetingRoomDetailViewController> detail;
};

TEST_F(MeetingRoomDetailScreenTest, TheAmountsComeWithTheAnswerAndTheButtonWithThem) {
    HeldAnswer answer;
    // The answer is held until release(), so the screen can be inspected while the request is
    // still open.
    gateway.onService("QN_APP_CONFERENCE_DETAILS",
                      [wait = answer.waiter()](const RecordedRequest&) {
                          wait();
                          return Reply::envelope(details());
                      });
    open();
    // The request is on its way from the start; the screen shows before its answer.
    ASSERT_TRUE(loop().runUntil([&] {
        return detail->isViewLoaded() && gateway.lastRequest("QN_APP_CONFERENCE_DETAILS");
    }));
    window->layoutIfNeeded();
    EXPECT_EQ(driver->title(), "会议室预订");
    // Before the answer, each row is its title followed by four spaces. After it, the title is
    // followed by three spaces and the amount with its suffix, so the spacing alone tells the two
    // states apart.
    EXPECT_EQ(amounts(), (std::vector<std::string>{"总金额    ", "应付金额    "}))
        << "titles and a blank until the answer";
    EXPECT_TRUE(detail->footerButton->isHidden());
    for (const char* text : {"预约门店", "北京•Quorin 望京中心", "预约时间", "09:30", "租赁时间",
                             "2 小时", "¥100.00/小时"}) {
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    }
    auto sent = gateway.lastRequest("QN_APP_CONFERENCE_DETAILS");
    ASSERT_TRUE(sent);
    // The details go on the fake gateway's OAuth route, which is why SetUp signs in.
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["end_time"], "11:30");

    answer.release();
    settle();
    EXPECT_EQ(amounts(), (std::vector<std::string>{"总金额   200.00 元", "应付金额   199.90 元"}));
    EXPECT_FALSE(detail->footerButton->isHidden());
    EXPECT_TRUE(shows("6 人会议室")) << screen();
    // The facilities text follows a fixed heading and a line break.
    EXPECT_EQ(detail->synopsisTextView->text(), "会议室费用包含:\n投影仪、白板");
    EXPECT_EQ(detail->conferenceImageUrls(),
              std::vector<std::string>{gateway.url("/static/rooms/m2.png")});
    EXPECT_TRUE(detail->topupButton->isHidden()) << "nothing shows the top-up";
    EXPECT_FALSE(shows("充值"));
}

TEST_F(MeetingRoomDetailScreenTest, SubmitHandsTheRoomOnWithTheExactTotalAndTheBookedTimes) {
    // The number 199.9, rather than a text, checks that the cents stay exact at 19990 and that the
    // amount list shows two places.
    gateway.onService("QN_APP_CONFERENCE_DETAILS", Reply::envelope(details(199.9)));
    open();
    settle();
    tap("提交订单");
    auto submission = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(submission) << screen();
    EXPECT_EQ(submission->totalPriceCents(), 19990);
    EXPECT_EQ(submission->amountPriceArray()[0], "¥199.90");
    EXPECT_EQ(submission->checkDateDictionary(),
              (CheckDateDictionary{"2026-03-11 09:30", "2026-03-11 11:30"}));
    ASSERT_EQ(submission->orderListArray().size(), 1u);
    const json& record = submission->orderListArray()[0];
    EXPECT_EQ(record["conference_id"], "M110102");
    EXPECT_EQ(record["conference_name"], "黄山厅");
    EXPECT_EQ(record["project_id"], "P1101");
    // Submitting also sets the shared product type to meeting room.
    EXPECT_EQ(BookStationShareData::shareInstance().stationProductType(), MeetingRoom);

    // Each tap makes a new submission from the same booking.
    navigation->popViewController(false);
    // After going back, a second tap must build a fresh submission screen with the same total
    // rather than reuse the first one.
    settle();
    tap("提交订单");
    auto again = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, submission);
    EXPECT_EQ(again->totalPriceCents(), 19990);
}

TEST_F(MeetingRoomDetailScreenTest, WithoutAPriceToPayThereIsNoButton) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> amounts;
        std::vector<std::string> alerts;
    };
    // Only a usable pay_amount shows the button. With null or a word, the total stays but the
    // payable amount is blank. A missing key blanks both with three spaces, so an answer was
    // applied. A refusal, a non-object result and a transport error keep the four spaces of the
    // unanswered screen, and only the refusal alerts.
    const Case cases[] = {
        {"pay_amount null",
         Reply::envelope(details(nullptr)),
         {"总金额   200.00 元", "应付金额   "},
         {}},
        {"pay_amount a word",
         Reply::envelope(details("面议")),
         {"总金额   200.00 元", "应付金额   "},
         {}},
        {"pay_amount missing",
         Reply::envelope(json{{"conference_name", "黄山厅"}}),
         {"总金额   ", "应付金额   "},
         {}},
        {"refused",
         Reply::failure("2002"),
         {"总金额    ", "应付金额    "},
         {"没有空余的工位或会议室"}},
        {"results not a map", Reply::envelope(json::array()), {"总金额    ", "应付金额    "}, {}},
        {"transport",
         Reply{.status = 500, .contentType = "text/plain", .body = "down"},
         {"总金额    ", "应付金额    "},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_CONFERENCE_DETAILS", c.reply);
        open();
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(amounts(), c.amounts);
        EXPECT_TRUE(detail->footerButton->isHidden());
        EXPECT_FALSE(shows("提交订单")) << screen();
        // Each case pops back to the root, so the next open() starts a new controller.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(MeetingRoomDetailScreenTest, WhatTheFeeIncludesPushesThePictureAndTheRowsDown) {
    // With null facilities, the text is only the heading and a line break, which gives the
    // shortest text view.
    gateway.onService("QN_APP_CONFERENCE_DETAILS", Reply::envelope(details("199.90", nullptr)));
    open();
    settle();
    double screenHeight = ui::Screen::main().height();
    double shortText = detail->synopsisTextView->frame().height();
    EXPECT_EQ(detail->synopsisTextView->text(), "会议室费用包含:\n");
    navigation->popToRootViewController(false);
    settle();

    std::string longText;
    // Twelve repeats give a text long enough to wrap over many lines.
    for (int i = 0; i < 12; ++i) longText += "投影仪、白板、茶水、打印、网络。";
    gateway.onService("QN_APP_CONFERENCE_DETAILS", Reply::envelope(details("199.90", longText)));
    open();
    settle();
    double tall = detail->synopsisTextView->frame().height();
    EXPECT_GT(tall, shortText);
    // The text view spans the screen width less 40.
    EXPECT_EQ(detail->synopsisTextView->frame().width(), ui::Screen::main().width() - 40);
    // The picture starts 50 plus the text height from the top. The header is a fifth of the screen
    // height plus 60 plus the text height, and the framed box is 10 shorter. For example, a
    // 568-high screen with a 100-high text gives a header of 113.6 + 60 + 100 = 273.6.
    EXPECT_EQ(detail->conferenceImageView->frame().y(), 50 + tall) << "right below the text";
    auto header = detail->conferenceDetailTable->tableHeaderView();
    EXPECT_EQ(header->frame().height(), screenHeight / 5 + 60 + tall);
    EXPECT_EQ(header->viewWithTag(MeetingRoomDetailViewController::kFrameBoxTag)->frame().height(),
              screenHeight / 5 + 50 + tall);
    // The first row starts where the header ends, so a taller text pushes the rows down.
    EXPECT_EQ(detail->conferenceDetailTable->rectForRow({0, 0}).y(), header->frame().height());
}
