/*
 * Drives the visit-booking form through its screen with a fake clock, a fake gateway and a cached
 * site list. The tests check how the form fills itself, which start time it offers first, and how
 * it checks and sends a visit. SetUp fixes the clock at 14:40, stubs the start-time dictionary
 * with half-hourly times, caches the sites and signs a member in, so open() finds everything the
 * form reads when it loads. Helpers reach the detail rows, the text field in a given row and the
 * submit button. type() and submit() settle or drain alerts, so each step's effects can be seen
 * before the next check.
 */
#include "SitesScreenFixture.h"
#include "TestFolders.h"
#include "foundation/Calendar.h"
#include "sites/BookTourTableCell.h"
#include "sites/BookTourViewController.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// 09:00 to 17:30 every half hour, as the gateway lists them.
json startTimes() {
    json rows = json::array();
    // The minutes run from 540 to 1050 inclusive in steps of 30, which gives 18 times.
    for (int minutes = 9 * 60; minutes <= 17 * 60 + 30; minutes += 30) {
        char time[6];
        // Each time is five characters plus the terminator, exactly what the six-byte buffer
        // holds; for example, 570 minutes gives 09:30.
        std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
        rows.push_back({{"dic_kind", "BESPEAK_TIME"}, {"dic_code", time}, {"dic_desc", time}});
    }
    return rows;
}

}  // namespace

class BookTourScreenTest : public SitesScreenFixture {
protected:
    void SetUp() override {
        SitesScreenFixture::SetUp();
        // 14:40 falls between 14:30 and 15:00, so the form's first offered time is 15:00 unless a
        // test moves the clock.
        at(14, 40);
        gateway.onService("QN_APP_SET_VALUE", Reply::envelope(startTimes()));
        cacheSites();
        signIn();
    }
    // Today is 10 March 2026 in a zone without daylight saving.
    void at(int hour, int minute) {
        // A time equal to a listed start still counts as to come, as the 14:30 case below expects.
        clock->setWall(*foundation::Calendar::date(2026, 3, 10, hour, minute));
    }
    std::shared_ptr<BookTourViewController> open() {
        form = push(std::make_shared<BookTourViewController>());
        return form;
    }
    const std::array<std::string, 7>& rows() const { return form->cellDetailMArray(); }
    // Returns null when the row's cell is missing or is not a BookTourTableCell, so callers assert
    // on the result before using it.
    std::shared_ptr<ui::TextField> field(int row) {
        auto cell = std::dynamic_pointer_cast<BookTourTableCell>(
            form->tourTableView()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->cellDetailField : nullptr;
    }
    // The field is cleared first so the typed text replaces the old value instead of adding to it.
    // The return press ends the edit before the test settles.
    void type(int row, const std::string& text) {
        auto into = field(row);
        ASSERT_TRUE(into);
        into->setText("");
        ASSERT_TRUE(driver->typeInto(into, text).ok()) << screen();
        ASSERT_TRUE(driver->pressReturn().ok());
        settle();
    }
    std::vector<std::string> submit() {
        tap(BookTourViewController::kSubmitTitle);
        return drainAlerts();
    }

    // This member is built with the fixture, before SetUp runs, so the clock's wall time is read
    // in this zone. The POSIX string CST-8 means eight hours east of UTC.
    ScopedEnvironment zone{"TZ", "CST-8"};
    std::shared_ptr<BookTourViewController> form;
};

TEST_F(BookTourScreenTest, TheFormStartsFromTheMemberTheChosenSiteTodayAndTheNextStartTime) {
    open();
    EXPECT_EQ(driver->title(), "预约参观");
    EXPECT_EQ(gateway.lastRequest("QN_APP_SET_VALUE")->json["dic_kind"], "BESPEAK_TIME");
    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 国贸大厦");
    EXPECT_EQ(form->nowLocationProjectId(), json("P1102"));
    // The name, phone and email rows start from the signed-in member's details; only the phone
    // field gets a number pad.
    EXPECT_EQ(field(2)->text(), "张三");
    EXPECT_EQ(field(3)->text(), "13800000000");
    EXPECT_EQ(field(3)->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(field(4)->text(), "zhangsan@quorin.example");
    EXPECT_EQ(rows()[5], "2026-03-10");
    EXPECT_EQ(rows()[6], "15:00");
    EXPECT_TRUE(shows("15:00")) << screen();
}

TEST_F(BookTourScreenTest, TheFirstTimeIsTheFirstStillToComeToday) {
    struct Case {
        int hour, minute;
        const char* first;
    };
    // At 14:40 the next start is 15:00. At exactly 14:30 that start is still offered. At 08:00 the
    // first listed time, 09:00, is taken. At 17:31 the last start, 17:30, has passed, so the row
    // stays empty.
    const Case cases[] = {{14, 40, "15:00"}, {14, 30, "14:30"}, {8, 0, "09:00"}, {17, 31, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        at(c.hour, c.minute);
        open();
        EXPECT_EQ(rows()[6], c.first);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(BookTourScreenTest, AnotherDayStartsAtItsEarliestTimeAndTheTimePickerOffersWhatIsLeft) {
    open();
    tapRow("预约时间");
    pick("16:00");
    EXPECT_EQ(rows()[6], "16:00");
    tapRow("预约日期");
    // A later day ignores the clock, so the row resets to that day's earliest time, 09:00, and the
    // 16:00 picked before is dropped.
    pickDate("2026-03-11");
    EXPECT_EQ(rows()[5], "2026-03-11");
    EXPECT_EQ(rows()[6], "09:00");
    tapRow("预约日期");
    pickDate("2026-03-10");
    EXPECT_EQ(rows()[6], "15:00") << "back on today, the first time still to come";
    tapRow("预约时间");
    // On today at 14:40 the picker lists 15:00 through 17:30, the times that have not yet passed.
    EXPECT_EQ(form->myPickerView()->yourItems().front(), "15:00");
    EXPECT_EQ(form->myPickerView()->yourItems().back(), "17:30");
    // Cancel closes the picker without changing the row.
    tap("取消");
}

// The picker's OK takes the row of the times it showed, even when the first of them has passed
// while it was open (the list worked out again at OK would be one shorter at the front).
TEST_F(BookTourScreenTest, TheTimePickersOkTakesTheTimeItShowedWhileTheClockMoves) {
    // 14:30:40 still counts as within 14:30, so that time is first in the list when the picker
    // opens.
    clock->setWall(*foundation::Calendar::date(2026, 3, 10, 14, 30, 40));
    open();
    EXPECT_EQ(rows()[6], "14:30");
    tapRow("预约时间");
    ASSERT_TRUE(driver->pick("15:00").ok()) << screen();
    // While the picker stays open, the clock moves on far enough that the recomputed list no
    // longer starts with 14:30.
    loop().advance(25);
    EXPECT_EQ(form->afterFilterCanNotUseStartTimeBackArray().front(), "15:00") << "14:30 passed";
    tap("确定");
    // The picked row is index 1 of 14:30, 15:00 and so on. In the recomputed list, index 1 would
    // be 15:30, so a 15:00 here shows that OK used the list the picker showed.
    EXPECT_EQ(rows()[6], "15:00");
}

TEST_F(BookTourScreenTest, PickingTheCityShownKeepsTheSiteAndNothingGoesBackToTheCache) {
    open();
    tapRow("选择城市");
    pick("北京");
    EXPECT_EQ(rows()[1], "Quorin 国贸大厦");
    tapRow("选择城市");
    pick("上海");
    EXPECT_EQ(rows()[1], "Quorin 陆家嘴");
    EXPECT_EQ(form->nowLocationProjectId(), json("P3101"));
    // Unlike the booking form, this form does not write the chosen city and site back, so the home
    // page's city is still the first one.
    EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedCityName(), "北京");
}

TEST_F(BookTourScreenTest, SubmitChecksTheRowsOneAtATimeInTheFormsOrder) {
    struct Case {
        const char* name;
        std::string time, fullName, phone, email;
        const char* refusal;
    };
    const Case cases[] = {
        {"no time, nothing else", "", "", "", "", "请选择正确的预约时间"},
        {"no name and a short phone", "15:00", "", "1380000000", "a@b.cn", "请完善信息"},
        {"a short phone", "15:00", "张三", "1380000000", "bad", "请输入正确的手机号码"},
        {"an address without a dot", "15:00", "张三", "13800000000", "a@bcn",
         "请输入正确的邮件地址"},
        {"no address", "15:00", "张三", "13800000000", "", "请完善信息"},
    };
    // Refusing the start times leaves the time row empty, so the first case meets the time check
    // with nothing else filled in.
    gateway.onService("QN_APP_SET_VALUE", Reply::failure("2001"));
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A time set by hand stays in place for the later cases, since no case clears it.
        if (!c.time.empty()) {
            // The gateway's times came back refused; here the row is given one by hand.
            form->setCellDetailLabelWithCellRowLabelText(BookTourViewController::TimeRow, c.time);
        }
        // An empty value is made by typing a placeholder through the driver and then clearing the
        // field directly.
        type(2, c.fullName.empty() ? "x" : c.fullName);
        if (c.fullName.empty()) field(2)->setText("");
        type(3, c.phone.empty() ? "1" : c.phone);
        if (c.phone.empty()) field(3)->setText("");
        type(4, c.email.empty() ? "x" : c.email);
        if (c.email.empty()) field(4)->setText("");
        // Each case raises exactly one alert, for the first failing row in the order time, name,
        // phone, email. The second case shows the empty name is checked before the short phone,
        // and the third shows the phone is checked before the bad address.
        EXPECT_EQ(submit(), std::vector<std::string>{c.refusal});
    }
    // No case gets as far as the visit service.
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PROJECT_VISIT"));
}

TEST_F(BookTourScreenTest, AMemberWithoutAnAddressIsAskedToCompleteTheForm) {
    // A null email leaves the address row empty, which fails the completeness check on submit.
    signIn({{"user_name", "李四"}, {"phone", "13900000002"}, {"email", nullptr}});
    open();
    EXPECT_EQ(field(4)->text(), "");
    EXPECT_EQ(submit(), std::vector<std::string>{"请完善信息"});
}

TEST_F(BookTourScreenTest, ASiteTheListLacksIsRefusedAndNothingIsSent) {
    cacheSites("北京", "Quorin 已关闭的门店");
    open();
    EXPECT_EQ(submit(), std::vector<std::string>{"没有找到所选门店，请重新选择门店"});
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PROJECT_VISIT"));
}

TEST_F(BookTourScreenTest, AnAcceptedVisitShowsTheGatewaysTextAndItsOkLeaves) {
    gateway.onService("QN_APP_PROJECT_VISIT", Reply::envelope("预约成功，我们将尽快与您联系"));
    open();
    type(2, "王五");
    // The member's cached details fill every row except the name typed here.
    tap(BookTourViewController::kSubmitTitle);
    auto sent = gateway.lastRequest("QN_APP_PROJECT_VISIT");
    ASSERT_TRUE(sent);
    // The visit request goes to the gateway's open route.
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOpenRoute);
    const json expected = {{"visitor_name", "王五"},
                           {"visitor_telephone", "13800000000"},
                           {"visitor_email", "zhangsan@quorin.example"},
                           {"visit_project_id", "P1102"},
                           {"visit_date", "2026-03-10"},
                           {"visit_time", "15:00"}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent->json[key], value) << key;
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"预约成功，我们将尽快与您联系"});
    // Once the success alert is answered the form has been popped, leaving root on top.
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(BookTourScreenTest, RefusalsShowTheRawCodeAndOtherAnswersLeaveTheFormOpen) {
    const std::pair<const char*, Reply> answers[] = {
        {"refused", Reply::failure("1005")},
        {"refused without a code", Reply::json({{"status", "N"}})},
        {"accepted with results of another kind", Reply::envelope({{"ok", true}})},
        {"lower-case y is no acceptance here", Reply::json({{"status", "y"}, {"results", "好"}})},
        {"transport", Reply{.status = 500, .contentType = "text/plain", .body = "down"}},
    };
    // Only a refusal that carries a code raises an alert, and the alert shows that code itself. A
    // refusal without a code, results of another type, a lower-case y status and a transport error
    // all show nothing.
    std::vector<std::vector<std::string>> expected = {{"1005"}, {}, {}, {}, {}};
    open();
    for (size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(answers[i].first);
        gateway.onService("QN_APP_PROJECT_VISIT", answers[i].second);
        EXPECT_EQ(submit(), expected[i]);
        EXPECT_EQ(navigation->topViewController(), form);
        // The running flag is cleared after every answer, so the next submit in the loop can send
        // again.
        EXPECT_FALSE(form->isVisitRequestRunning());
    }
}

TEST_F(BookTourScreenTest, ASecondTapWhileTheVisitIsBookedBooksNothingMore) {
    // The handler blocks in wait() until release() is called, which keeps the visit request open
    // while the test taps again.
    HeldAnswer answer;
    gateway.onService("QN_APP_PROJECT_VISIT", [&answer](const RecordedRequest&) {
        answer.wait();
        return Reply::envelope("预约成功，我们将尽快与您联系");
    });
    open();
    ASSERT_TRUE(driver->tapText(BookTourViewController::kSubmitTitle).ok());
    // Waits until the first request has reached the gateway, so the form is known to be in the
    // middle of a request.
    ASSERT_TRUE(
        loop().runUntil([&] { return gateway.requestsFor("QN_APP_PROJECT_VISIT").size() == 1; }));
    EXPECT_TRUE(form->isVisitRequestRunning());
    ASSERT_TRUE(driver->tapText(BookTourViewController::kSubmitTitle).ok());
    ASSERT_TRUE(driver->tapText(BookTourViewController::kSubmitTitle).ok());
    answer.release();
    settle();
    // The two extra taps made while the request was running sent nothing: only one request is
    // recorded and one success alert is shown.
    EXPECT_EQ(gateway.requestsFor("QN_APP_PROJECT_VISIT").size(), 1u);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"预约成功，我们将尽快与您联系"});
}

TEST_F(BookTourScreenTest, WithoutStartTimesTheTimeRowStaysEmptyAndOffersNoPicker) {
    const std::pair<const char*, Reply> answers[] = {
        {"refused", Reply::failure("2001")},
        {"results an object", Reply::envelope(json::object())},
        {"transport", Reply{.status = 500, .contentType = "text/plain", .body = "down"}},
    };
    for (const auto& [name, reply] : answers) {
        SCOPED_TRACE(name);
        gateway.onService("QN_APP_SET_VALUE", reply);
        open();
        // When the start-time service fails, the member is not told.
        EXPECT_FALSE(alert()) << "only logged";
        EXPECT_EQ(rows()[6], "");
        tapRow("预约时间");
        // With no times, the picker stays hidden and submit refuses on the empty time first.
        EXPECT_TRUE(form->myPickerView()->isHidden());
        EXPECT_EQ(submit(), std::vector<std::string>{"请选择正确的预约时间"});
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(BookTourScreenTest, WithoutASiteListTheDataErrorAlertTakesTheFormAway) {
    // With the site list cleared before opening, the form raises the data-error alert and never
    // asks for start times.
    ProjectListData::shareInstance().reset();
    open();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "数据错误");
    EXPECT_FALSE(gateway.lastRequest("QN_APP_SET_VALUE"));
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    EXPECT_EQ(navigation->topViewController(), root);
}
