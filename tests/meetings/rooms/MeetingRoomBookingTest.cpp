/*
 * Checks the MeetingRoomBooking helpers without any screen. It covers the end time worked out from
 * a start and a number of hours, the hand-off built from a room's detail results plus the booking
 * request, the shown amount text, and the booking request read from a ConferenceSearchForm. The
 * first two tests feed literal JSON straight into static functions. The third sets the time zone,
 * the wall clock and the shared ProjectListData cache, because the form takes its city and site
 * from that cache.
 */
#include <gtest/gtest.h>

#include "ProcessStateGuard.h"
#include "TestFolders.h"
#include "core/cache/ProjectListData.h"
#include "core/util/MoneyFormat.h"
#include "foundation/Calendar.h"
#include "meetings/rooms/MeetingRoomBooking.h"

using nlohmann::json;

// Each case keeps the start's minutes and adds whole hours to its hour: 17:30 plus 1 gives 18:30,
// and 00:00 plus 9 gives 09:00; no case crosses midnight.
TEST(MeetingRoomBooking, TheEndIsTheStartPlusWholeHoursWithTheStartsMinutes) {
    struct Case {
        const char* start;
        long hours;
        const char* end;
    };
    const Case cases[] = {
        {"09:00", 3, "12:00"}, {"08:00", 1, "09:00"}, {"17:30", 1, "18:30"},
        {"08:30", 1, "09:30"}, {"09:30", 2, "11:30"}, {"00:00", 9, "09:00"},
    };
    for (const auto& c : cases) {
        // The streamed start and hours name the failing case in the output.
        EXPECT_EQ(MeetingRoomBooking::endTime(c.start, c.hours), c.end)
            << c.start << " + " << c.hours;
    }
}

TEST(MeetingRoomBooking, TheHandOffCarriesTheResultsTheExactTotalAndTheBookedTimes) {
    const json request = {{"book_date", "2016-05-20"},
                          {"start_time", "09:30"},
                          {"end_time", "11:30"},
                          {"conference_id", "M1"},
                          {"project_id", "P1102"}};
    // The check dates join book_date with start_time and with end_time, separated by one space,
    // giving the check-in and checkout texts.
    EXPECT_EQ(MeetingRoomBooking::checkDateDictionary(request),
              (CheckDateDictionary{"2016-05-20 09:30", "2016-05-20 11:30"}));

    struct Case {
        const char* name;
        json payAmount;
        std::optional<int64_t> cents;  // none: nothing may be handed on
        const char* shown;
    };
    // pay_amount may be a decimal text, a number or other JSON. The cents are exact, so the number
    // 199.9 gives 19990. amountText shows the value as it came plus the currency suffix. A
    // negative text is still shown but cannot be handed on, while null, a word and a list show
    // nothing.
    const Case cases[] = {
        {"a decimal text", "199.90", 19990, "199.90 元"},
        {"a number", 199.9, 19990, "199.9 元"},
        {"a whole number", 200, 20000, "200 元"},
        {"nothing to pay", "0.00", 0, "0.00 元"},
        {"null", nullptr, std::nullopt, ""},
        {"a word", "free", std::nullopt, ""},
        {"below zero", "-1.00", std::nullopt, "-1.00 元"},
        {"a list", json::array({1}), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // project_id here differs from the request's on purpose: the order row must carry the
        // request's site, P1102, and not the one the results name.
        json results = {{"conference_id", "M1"},
                        {"conference_name", "长城厅"},
                        {"conference_capacity", 10},
                        {"pay_amount", c.payAmount},
                        {"project_id", "other"}};
        EXPECT_EQ(MeetingRoomBooking::amountText(results, "pay_amount"), c.shown);
        auto data = MeetingRoomBooking::orderData(results, request);
        // A hand-off exists exactly when the amount is usable; when it is absent, the rest of the
        // case is not checked.
        ASSERT_EQ(data.has_value(), c.cents.has_value());
        if (!data) continue;
        EXPECT_EQ(data->totalPriceCents, *c.cents);
        ASSERT_EQ(data->orderRows.size(), 1u);
        EXPECT_EQ(data->orderRows[0]["project_id"], "P1102") << "the site searched";
        EXPECT_EQ(data->orderRows[0]["conference_name"], "长城厅");
        EXPECT_EQ(data->checkDateDictionary.checkoutDate, "2016-05-20 11:30");
    }
    // Formatting the cents back always gives two places, so 199.9 returns as 199.90, while
    // amountText kept the single place it was sent with.
    EXPECT_EQ(MoneyFormat::twoPlaces(
                  MeetingRoomBooking::orderData({{"pay_amount", 199.9}}, request)->totalPriceCents),
              "199.90");
    // Results that are not an object, or an object without pay_amount, give no hand-off.
    EXPECT_FALSE(MeetingRoomBooking::orderData(json::array(), request));
    EXPECT_FALSE(MeetingRoomBooking::orderData(json::object(), request)) << "no pay_amount";
}

TEST(MeetingRoomBooking, ARoomIsBookedOnlyForAWindowTheFormShows) {
    // TZ CST-8 is POSIX notation for eight hours ahead of UTC, so the wall clock set below reads
    // as 08:00 local time.
    ScopedEnvironment zone{"TZ", "CST-8"};
    ProcessStateGuard state;
    state.clock()->setWall(*foundation::Calendar::date(2026, 3, 10, 8, 0));
    auto& cache = ProjectListData::shareInstance();
    // The form takes its sites from this cache, so the city and the site are selected by name
    // before loadSites is called.
    cache.getCityListWithResponseResults(
        json::array({{{"city_name", "北京"}, {"project_id", "P1101"}, {"project_name", "望京"}}}));
    cache.setNowHomePageSelectedCityName("北京");
    cache.setNowHomePageSelectedProjectName("望京");
    ConferenceSearchForm form;
    ASSERT_TRUE(form.loadSites(nullptr));
    form.takeDateRange("2026-03-11", "2026-03-23");
    const json room = {{"conference_id", "M110101"}};
    EXPECT_FALSE(MeetingRoomBooking::bookingRequest(form, room)) << "no opening hours yet";

    // pickerItems fills a row's list before pick chooses an index in it. The start items step by
    // half an hour from the opening, so index 2 is two steps after 09:00.
    form.takeOpeningHours("09:00", "18:00");
    form.pickerItems(ConferenceSearchForm::StartRow);
    form.pick(ConferenceSearchForm::StartRow, 2);  // 10:00
    form.pickerItems(ConferenceSearchForm::HoursRow);
    form.pick(ConferenceSearchForm::HoursRow, 1);  // 2 hours
    EXPECT_EQ(*MeetingRoomBooking::bookingRequest(form, room), (json{{"book_date", "2026-03-11"},
                                                                     {"start_time", "10:00"},
                                                                     {"end_time", "12:00"},
                                                                     {"conference_id", "M110101"},
                                                                     {"project_id", "P1101"}}));
    // rowTexts gives the four displayed rows: city and site joined by a bullet, then the date, the
    // start and the hours.
    EXPECT_EQ(MeetingRoomBooking::rowTexts(form),
              (std::array<std::string, 4>{"北京•望京", "2026-03-11", "10:00", "2"}));
    // A room without conference_id gives no request, even with the form complete.
    EXPECT_FALSE(MeetingRoomBooking::bookingRequest(form, json{{"conference_name", "无编号"}}));
}
