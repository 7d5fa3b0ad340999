/*
 * Drives the office and desk booking form through its screen, with a fake gateway answering the
 * booking-range, product-class and price-type services, and shared singletons holding the product
 * type, the site cache and the lookup tables. SetUp stubs the three services the form asks for
 * when it opens. open() stores the product type in BookStationShareData before pushing the
 * controller, so the form reads that value while loading. Tests then check the detail rows, the
 * gateway's recorded requests, the alerts and the progress overlays left on the form's view. Each
 * looping test pops back to root and settles before reopening, so every pass starts from a new
 * controller.
 */
#include "SitesScreenFixture.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "core/util/DateFormatterFactory.h"
#include "sites/BookOfficeViewController.h"
#include "sites/OfficeListViewController.h"
#include "ui/ProgressHUD.h"

using nlohmann::json;
using testsupport::Reply;

class BookOfficeScreenTest : public SitesScreenFixture {
protected:
    void SetUp() override {
        SitesScreenFixture::SetUp();
        // The range answer makes 2026-03-11 the first bookable day and 2026-06-08 the last; later
        // tests expect these in the date row and as the picker's limits.
        gateway.onService("QN_APP_BOOKTIME_SCOPE", Reply::envelope({{"start_date", "2026-03-11"},
                                                                    {"end_date", "2026-06-08"}}));
        gateway.onService("QN_APP_PRODUCT_LARGE_CLASS",
                          Reply::envelope({{{"code", "ROOM"}, {"name", "独立办公室"}}}));
        gateway.onService("QN_APP_SET_VALUE",
                          Reply::envelope({{{"dic_code", "MONTH"}, {"dic_desc", "月"}}}));
    }
    // The product type has to be set before the push, because the controller takes its title and
    // its requests from the shared value it finds when it loads. The pointer is also kept in form
    // for rows() and overlays().
    std::shared_ptr<BookOfficeViewController> open(int productType) {
        BookStationShareData::shareInstance().setStationProductType(productType);
        form = push(std::make_shared<BookOfficeViewController>());
        return form;
    }
    // The tests below read index 0 as the city, 1 as the site and 2 as the chosen date.
    const std::array<std::string, 4>& rows() const { return form->cellDetailMArray(); }
    // Counts the progress overlays still attached to the form's view. Every test expects zero once
    // the answers have settled, so an answer that did not remove its overlay shows up here.
    int overlays() const { return int(ui::ProgressHUD::allFor(*form->view()).size()); }

    std::shared_ptr<BookOfficeViewController> form;
};

TEST_F(BookOfficeScreenTest, WithoutASiteListTheDataErrorAlertTakesTheFormAway) {
    open(TempOffice);
    auto shown = alert();
    ASSERT_TRUE(shown) << screen();
    EXPECT_EQ(shown->title, "数据错误");
    EXPECT_EQ(shown->message, "没有城市和门店数据，请返回首页");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"关闭"});
    // No request is sent when the site list is missing, so no overlay is left behind either.
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(overlays(), 0);
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    // Closing the alert pops the form, which leaves the fixture's root on top.
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(BookOfficeScreenTest, OpeningAsksForTheRangeTheClassesAndThePriceTypes) {
    cacheSites();
    open(TempOffice);
    EXPECT_EQ(driver->title(), "预订临时工位");
    // With a site list cached, opening asks for the room-station range, the price-type dictionary
    // and the large classes, but not for the small classes.
    EXPECT_EQ(gateway.lastRequest("QN_APP_BOOKTIME_SCOPE")->json["booktime_type"],
              "BOOK_RANGE_ROOM_STATION");
    EXPECT_EQ(gateway.lastRequest("QN_APP_SET_VALUE")->json["dic_kind"], "PRICE_TYPE");
    EXPECT_TRUE(gateway.lastRequest("QN_APP_PRODUCT_LARGE_CLASS"));
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PRODUCT_SMALL_CLASS"));
    EXPECT_EQ(overlays(), 0) << "each answer takes one overlay away";

    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 国贸大厦");
    EXPECT_EQ(form->nowLocationProjectId(), json("P1102"));
    // The date row starts on the range's first day. For a temporary desk, one day from 2026-03-11
    // is shown as ending on that same day, because the start counts as the first day of the stay.
    EXPECT_EQ(rows()[2], "2026-03-11");
    EXPECT_TRUE(shows("1 天 (2026-03-11)")) << screen();
    EXPECT_TRUE(shows("  Quorin 国贸大厦•项目概况"));
    // The class and price-type answers end up in the shared lookup tables, keyed by their codes.
    EXPECT_EQ(AppProductLargeAndSmallClass::shareInstance().getObjectByKey("ROOM"), "独立办公室");
    EXPECT_EQ(
        AppSetValue::shareInstance().getSetValueObjectByKey("MONTH", SetValueDicKindPriceType),
        "月");
    auto picker = form->datePickerView()->bookDatePicker();
    ASSERT_TRUE(picker->minimumDate() && picker->maximumDate());
    auto day = DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd");
    EXPECT_EQ(day.format(*picker->minimumDate()), "2026-03-11");
    EXPECT_EQ(day.format(*picker->maximumDate()), "2026-06-08");
}

TEST_F(BookOfficeScreenTest, ARangeWithoutAReadableFirstDayLeavesTheDateForTheMemberToPick) {
    cacheSites();
    // Each answer lacks a first day the form can read: a refusal, a null, an impossible calendar
    // day, a number instead of text, and a list instead of an object.
    const std::pair<const char*, Reply> answers[] = {
        {"refused", Reply::failure("2001")},
        {"start null", Reply::envelope({{"start_date", nullptr}, {"end_date", "2026-06-08"}})},
        {"no such day",
         Reply::envelope({{"start_date", "2026-02-30"}, {"end_date", "2026-06-08"}})},
        {"a number", Reply::envelope({{"start_date", 20260311}})},
        {"results a list", Reply::envelope(json::array())},
    };
    for (const auto& [name, reply] : answers) {
        SCOPED_TRACE(name);
        gateway.onService("QN_APP_BOOKTIME_SCOPE", reply);
        open(OpenStation);
        auto messages = drainAlerts();
        // Only the refusal raises an alert; the unreadable answers leave the form silent.
        if (std::string(name) == "refused") {
            EXPECT_EQ(messages, std::vector<std::string>{"记录不存在"});
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(rows()[2], "");
        // With no date, the length row shows only one month and no end date in brackets.
        EXPECT_TRUE(shows("1 月")) << screen();
        EXPECT_EQ(overlays(), 0);
        tap("下一步");
        // Next refuses on the missing date before anything is sent.
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{"还没选择预约日期"});
        EXPECT_FALSE(gateway.lastRequest("QN_APP_ORDER_GROUP_QRY"));
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(BookOfficeScreenTest, ChoosingCitySiteDateAndLengthMovesTheCheckoutAndTheHomePagesChoice) {
    cacheSites();
    open(OfficeRoom);
    auto& cache = ProjectListData::shareInstance();
    // Picking the city that is already shown keeps its site instead of clearing it.
    tapRow("选择城市");
    pick("北京");
    EXPECT_EQ(rows()[1], "Quorin 国贸大厦") << "the city shown keeps its site";
    tapRow("选择门店");
    // Picking a site here also writes it into the home page's choice, which the visit form does
    // not do.
    pick("Quorin 望京中心");
    EXPECT_EQ(form->nowLocationProjectId(), json("P1101"));
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "Quorin 望京中心");
    EXPECT_TRUE(shows("  Quorin 望京中心•项目概况")) << screen();
    tapRow("选择城市");
    // Changing the city moves to that city's first site and updates both the city and the site in
    // the home page's cache.
    pick("上海");
    EXPECT_EQ(rows()[1], "Quorin 陆家嘴");
    EXPECT_EQ(form->nowLocationProjectId(), json("P3101"));
    EXPECT_EQ(cache.nowHomePageSelectedCityName(), "上海");
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "Quorin 陆家嘴");

    tapRow("租赁时间");
    pick("3");
    // Three months from 2026-03-11 end on 2026-06-10, the day before the same date three months
    // on. The chosen length is also stored in the shared booking data.
    EXPECT_TRUE(shows("3 月 (2026-06-10)")) << screen();
    EXPECT_EQ(BookStationShareData::shareInstance().bookStationMonths(), 3);
    tapRow("预约日期");
    pickDate("2026-03-31");
    // Moving the start to 2026-03-31 moves the end to 2026-06-30.
    EXPECT_TRUE(shows("3 月 (2026-06-30)")) << screen();

    tap("下一步");
    auto groups = driver->topScreenAs<OfficeListViewController>();
    ASSERT_TRUE(groups) << screen();
    auto sent = gateway.lastRequest("QN_APP_ORDER_GROUP_QRY");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json["project_id"], "P3101");
    EXPECT_EQ(sent->json["checkin_date"], "2026-03-31");
    EXPECT_EQ(sent->json["checkout_date"], "2026-06-30");
    // An office room is sent with temp N, together with the site and both dates, in the office
    // list query.
    EXPECT_EQ(sent->json["temp"], "N");
    EXPECT_EQ(BookStationShareData::shareInstance().bookStationMonths(), 3);
    navigation->popViewController(false);
    settle();
    // Coming back from the office list leaves the form's rows as they were.
    EXPECT_EQ(rows()[2], "2026-03-31") << "back on the same rows";
}

TEST_F(BookOfficeScreenTest, ASiteTheListLacksIsRefusedAndNothingIsSent) {
    cacheSites("北京", "Quorin 已关闭的门店");
    open(TempOffice);
    // A cached site name that is missing from the city's list leaves no project id, so Next
    // refuses on the site before sending.
    EXPECT_EQ(form->nowLocationProjectId(), std::nullopt);
    tap("下一步");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有找到所选门店，请重新选择门店"});
    EXPECT_FALSE(gateway.lastRequest("QN_APP_ORDER_GROUP_QRY"));
    EXPECT_EQ(navigation->topViewController(), form);
}

TEST_F(BookOfficeScreenTest, AFormOpenedForNoDeskOrOfficeCannotGoOn) {
    // The developer's launcher opens the form with whatever an earlier booking left.
    cacheSites();
    open(MeetingRoom);
    // The form gives a meeting room no title.
    EXPECT_EQ(driver->title(), "");
    tap("下一步");
    // With no desk or office type, no checkout date can be worked out, so Next stops there.
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"无法算出离场日期，请重新选择预约日期"});
    EXPECT_FALSE(gateway.lastRequest("QN_APP_ORDER_GROUP_QRY"));
}

TEST_F(BookOfficeScreenTest, RefusedOrEmptyClassesAndPriceTypesLeaveTheTablesAsTheyWere) {
    cacheSites();
    // The tables are filled first so that each case can show a bad answer neither clears nor
    // replaces their entries.
    AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(
        {{{"code", "OPEN_STATION"}, {"name", "开放式工位"}}});
    AppSetValue::shareInstance().setShareDictionaryWithResult(
        {{{"dic_code", "DAY"}, {"dic_desc", "天"}}}, SetValueDicKindPriceType);
    struct Case {
        const char* name;
        Reply classes;
        Reply priceTypes;
        size_t alerts;
    };
    const Case cases[] = {
        {"refused", Reply::failure("9001"), Reply::failure("9001"), 2},
        {"empty lists", Reply::envelope(json::array()), Reply::envelope(json::array()), 0},
        {"results of another kind", Reply::envelope("x"), Reply::envelope(json::object()), 0},
        // A transport failure is only logged; an empty answer fails the envelope test.
        {"no answer", Reply{.status = 502, .contentType = "text/plain", .body = "down"},
         Reply::empty(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_PRODUCT_LARGE_CLASS", c.classes);
        gateway.onService("QN_APP_SET_VALUE", c.priceTypes);
        open(OpenStation);
        // A refusal alerts once for each service, so the refused case expects two alerts; empty
        // lists and results of the wrong type raise none.
        EXPECT_EQ(drainAlerts().size(), c.alerts);
        EXPECT_EQ(overlays(), 0) << "every answer, and every failure, takes its overlay away";
        EXPECT_EQ(rows()[2], "2026-03-11") << "the range came";
        EXPECT_EQ(AppProductLargeAndSmallClass::shareInstance().getObjectByKey("OPEN_STATION"),
                  "开放式工位");
        EXPECT_EQ(
            AppSetValue::shareInstance().getSetValueObjectByKey("DAY", SetValueDicKindPriceType),
            "天");
        navigation->popToRootViewController(false);
        settle();
    }
}
