/*
 * Tests ConferenceSearchForm's city, site, date, start and hours rows under a manual clock. The
 * fixture fills the shared ProjectListData site cache and its home-page choice. Most tests then
 * load the form in the order loadSites, takeDateRange, takeOpeningHours. A pick names an entry of
 * the list the last pickerItems call returned, and answers Next: search, ask for opening hours
 * again, or nothing. The start-time rule is also checked on its own through the static
 * startTimesForOpeningHours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessStateGuard.h"
#include "TestFolders.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Calendar.h"
#include "meetings/rooms/ConferenceSearchForm.h"

using nlohmann::json;
using List = std::vector<std::string>;
using Next = ConferenceSearchForm::Next;
using Row = ConferenceSearchForm::Row;

namespace {

// Builds the expected starts every half hour, both ends included, as two-digit hour and minute.
// For example, "10:30" to "11:30" gives 10:30, 11:00, 11:30. Both arguments must be "HH:MM".
List halfHours(const std::string& first, const std::string& last) {
    List slots;
    for (int minutes = std::stoi(first.substr(0, 2)) * 60 + std::stoi(first.substr(3));
         minutes <= std::stoi(last.substr(0, 2)) * 60 + std::stoi(last.substr(3)); minutes += 30) {
        std::string hour = std::to_string(minutes / 60), minute = std::to_string(minutes % 60);
        // Pads single digits, so 570 minutes gives "9" and "30", written "09:30".
        slots.push_back((hour.size() < 2 ? "0" : "") + hour + ":" + (minute.size() < 2 ? "0" : "") +
                        minute);
    }
    return slots;
}

// The form as the search screen holds it, on a manual clock in a zone without daylight
// saving, over a site list of 北京 (two sites) and 上海 (one).
class ConferenceSearchFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto row = [](const char* city, const char* id, const char* site) {
            return json{
                {"city_id", city}, {"city_name", city}, {"project_id", id}, {"project_name", site}};
        };
        auto& cache = ProjectListData::shareInstance();
        cache.getCityListWithResponseResults(
            json::array({row("北京", "P1101", "望京中心"), row("北京", "P1102", "国贸大厦"),
                         row("上海", "P3101", "陆家嘴")}));
        // Without picks the form starts on this choice: 北京 and 国贸大厦, whose id is P1102.
        cache.setNowHomePageSelectedCityName("北京");
        cache.setNowHomePageSelectedProjectName("国贸大厦");
        // 10:10 on 2026-03-10, so on that date the starts 09:00, 09:30 and 10:00 are already past.
        at(10, 10);
    }
    void at(int hour, int minute, int day = 10) {
        state.clock()->setWall(*foundation::Calendar::date(2026, 3, day, hour, minute));
    }
    // Loaded, with the bookable dates from `first` and the opening hours given.
    void open(const std::string& first = "2026-03-10", const std::string& opening = "09:00",
              const std::string& closing = "18:00") {
        ASSERT_TRUE(form.loadSites(nullptr));
        form.takeDateRange(first, "2026-03-23");
        form.takeOpeningHours(opening, closing);
    }
    const std::string& row(Row which) const { return form.row(which); }

    // A fixed UTC+8 zone keeps Calendar::date's wall times from shifting. Declared first, it is
    // built before the guard and the form and torn down after them.
    ScopedEnvironment zone{"TZ", "CST-8"};
    ProcessStateGuard state;
    ConferenceSearchForm form;
};

}  // namespace

// A start must leave a whole hour before closing. So 09:00 to 18:00 gives 09:00 through 17:00, 17
// starts. Reversed, equal, impossible or empty times give none.
TEST(ConferenceSearchSlots, EveryHalfHourThatLeavesAWholeHourBeforeClosing) {
    struct Case {
        const char* opening;
        const char* closing;
        List slots;
    };
    const Case cases[] = {
        {"09:00", "18:00", halfHours("09:00", "17:00")},  // 17 starts
        {"09:00", "18:30", halfHours("09:00", "17:30")},  // 18
        {"09:30", "18:00", halfHours("09:30", "17:00")},  // 16
        {"09:30", "18:30", halfHours("09:30", "17:30")},  // 17
        {"09:00", "10:00", {"09:00"}},
        {"09:30", "10:00", {}},
        {"09:00", "09:30", {}},
        {"18:00", "09:00", {}},
        {"09:00", "09:00", {}},  // a closed day answers the same time twice
        {"09:00", "18:45", halfHours("09:00", "17:00")},  // a closing minute of 45 counts as 0
        {"00:00", "99:00", {}},                           // no time of day
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opening) + " to " + c.closing);
        EXPECT_EQ(ConferenceSearchForm::startTimesForOpeningHours(c.opening, c.closing), c.slots);
    }
    EXPECT_EQ(ConferenceSearchForm::startTimesForOpeningHours("09:00", "18:00").size(), 17u);
    EXPECT_EQ(ConferenceSearchForm::startTimesForOpeningHours("09:00", "18:30").size(), 18u);
}

TEST_F(ConferenceSearchFormTest, TheFirstStartIsTheFirstStillToComeOnTheDayShown) {
    struct Case {
        const char* name;
        int hour, minute;
        const char* date;
        const char* opening;
        const char* closing;
        const char* start;
        const char* hours;
        size_t cut;  // starts cut from the front by the clock
    };
    // A start equal to the clock still counts, so at 10:30 the cut stays 3. At 17:01 all 17 are
    // cut, the start is empty and hours show 0. A later day is never cut.
    const Case cases[] = {
        {"today, some starts past", 10, 10, "2026-03-10", "09:00", "18:00", "10:30", "1", 3},
        {"today, a start right now", 10, 30, "2026-03-10", "09:00", "18:00", "10:30", "1", 3},
        {"today before opening", 8, 0, "2026-03-10", "09:00", "18:00", "09:00", "1", 0},
        {"today at the last start", 17, 0, "2026-03-10", "09:00", "18:00", "17:00", "1", 16},
        {"today after the last start", 17, 1, "2026-03-10", "09:00", "18:00", "", "0", 17},
        {"a future day", 23, 59, "2026-03-11", "09:00", "18:00", "09:00", "1", 0},
        {"no start at all", 8, 0, "2026-03-11", "09:30", "10:00", "", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each case and set the clock before open, because loading computes the cut.
        form = {};
        at(c.hour, c.minute);
        open(c.date, c.opening, c.closing);
        EXPECT_EQ(row(Row::DateRow), c.date);
        EXPECT_EQ(row(Row::StartRow), c.start);
        EXPECT_EQ(row(Row::HoursRow), c.hours);
        EXPECT_EQ(form.filterNumberOfStartTime(), c.cut);
        EXPECT_EQ(form.searchParameters().has_value(), *c.start != '\0');
    }
}

TEST_F(ConferenceSearchFormTest, StartPicksCountFromTheFirstStartStillToCome) {
    open();
    EXPECT_EQ(row(Row::CityRow), "北京");
    EXPECT_EQ(row(Row::SiteRow), "国贸大厦");
    EXPECT_EQ(form.nowLocationProjectId(), json("P1102"));
    List offered = form.pickerItems(Row::StartRow);
    EXPECT_EQ(offered, halfHours("10:30", "17:00"));
    EXPECT_EQ(form.filterNumberOfStartTime(), 3u);
    // Index 2 of 10:30, 11:00, 11:30 is 11:30. Picking the start already shown then gives Nothing.
    EXPECT_EQ(form.pick(Row::StartRow, 2), Next::Search);
    EXPECT_EQ(row(Row::StartRow), "11:30");
    EXPECT_EQ(form.pick(Row::StartRow, 2), Next::Nothing) << "the start shown";

    // Hours fit between the start and the last start: 11:30 to 17:00 leaves 6.
    EXPECT_EQ(form.pickerItems(Row::HoursRow), (List{"1", "2", "3", "4", "5", "6"}));
    // Index 2 of 1 to 6 is 3; shownText adds the unit to the raw row value.
    EXPECT_EQ(form.pick(Row::HoursRow, 2), Next::Search);
    EXPECT_EQ(row(Row::HoursRow), "3");
    EXPECT_EQ(form.shownText(Row::HoursRow), "3小时");
    // A later start keeps the hours within what still fits.
    form.pickerItems(Row::StartRow);
    // pickerItems is called first, so index 12 names 16:30 of the current list. The hours then
    // drop from 3 to the single entry left, and index 1 is past its end.
    EXPECT_EQ(form.pick(Row::StartRow, 12), Next::Search);  // 16:30
    EXPECT_EQ(row(Row::StartRow), "16:30");
    EXPECT_EQ(form.usedTimeMArray(), List{"1"});
    EXPECT_EQ(row(Row::HoursRow), "1");
    EXPECT_EQ(form.pick(Row::HoursRow, 1), Next::Nothing) << "no such entry";
}

// A pick names an entry of the list the picker showed. Opening hours that come in while it
// is open change the starts: an entry they no longer hold is not taken, nor one of the new list
// that stands at the same place.
TEST_F(ConferenceSearchFormTest, APickTakesTheEntryOfferedAndOnlyWhileTheRowStillAllowsIt) {
    open();
    EXPECT_EQ(form.pickerItems(Row::StartRow).front(), "10:30");
    // The clock passes 10:30 between showing and picking. Index 1 still means 11:00 of the list
    // shown; a recomputed list would put 11:30 there.
    at(10, 31);
    EXPECT_EQ(form.pick(Row::StartRow, 1), Next::Search);
    EXPECT_EQ(row(Row::StartRow), "11:00") << "the entry shown, not the one after it";

    // This list, shown at 10:31, runs 11:00, 11:30, 12:00. Hours from 13:00 drop 11:00, so the
    // start moves to 13:00 and index 2 is refused.
    form.pickerItems(Row::StartRow);
    form.takeOpeningHours("13:00", "18:00");
    EXPECT_EQ(row(Row::StartRow), "13:00");
    EXPECT_EQ(form.pick(Row::StartRow, 2), Next::Nothing) << "12:00 is no start of these hours";
    EXPECT_EQ(row(Row::StartRow), "13:00");

    // Five hours fit from 13:00 to 18:00 and index 4 picks 5. After closing moves to 16:00 the row
    // holds 3, and the earlier list's 4 is refused.
    EXPECT_EQ(form.pickerItems(Row::HoursRow).size(), 5u);
    EXPECT_EQ(form.pick(Row::HoursRow, 4), Next::Search);
    form.pickerItems(Row::HoursRow);
    form.takeOpeningHours("13:00", "16:00");
    EXPECT_EQ(row(Row::HoursRow), "3");
    EXPECT_EQ(form.pick(Row::HoursRow, 3), Next::Nothing) << "4 hours no longer fit";
}

TEST_F(ConferenceSearchFormTest, ADateChangeAsksTheOpeningHoursAgainAndNeverOffersAPastStart) {
    // At 17:05 every start today is past.
    at(17, 5);
    open();
    EXPECT_EQ(row(Row::StartRow), "");
    EXPECT_EQ(form.pickerItems(Row::StartRow), List{}) << "nothing to offer today";
    EXPECT_EQ(form.pickDate("2026-03-10"), Next::Nothing) << "the date shown";
    // The rows are rebuilt at once from the hours already held: a later day gives start 09:00, 1
    // hour and 9 hour entries.
    EXPECT_EQ(form.pickDate("2026-03-11"), Next::AskOpeningHours);
    EXPECT_EQ(row(Row::StartRow), "09:00");
    EXPECT_EQ(row(Row::HoursRow), "1");
    EXPECT_EQ(form.usedTimeMArray().size(), 9u);
    // Tomorrow the site opens later: the start moves to its first start.
    form.takeOpeningHours("10:00", "16:00");
    EXPECT_EQ(row(Row::StartRow), "10:00");
    EXPECT_EQ(form.startTimeMArray(), halfHours("10:00", "15:00"));

    // Back to today with a start chosen tomorrow: today's starts are all past.
    EXPECT_EQ(form.pickDate("2026-03-10"), Next::AskOpeningHours);
    EXPECT_EQ(row(Row::StartRow), "");
    EXPECT_EQ(row(Row::HoursRow), "0");
    EXPECT_FALSE(form.searchParameters());
}

TEST_F(ConferenceSearchFormTest, NewOpeningHoursKeepAStartTheDayStillOffers) {
    // At 08:00 before a later date nothing is cut: start index 4 is 11:00 and hours index 4 is 5.
    at(8, 0);
    open("2026-03-11");
    form.pickerItems(Row::StartRow);
    form.pick(Row::StartRow, 4);  // 11:00
    form.pickerItems(Row::HoursRow);
    form.pick(Row::HoursRow, 4);  // 5 hours
    // 11:00 is still offered, but hours are cut to 4, up to closing at 15:00.
    form.takeOpeningHours("10:00", "15:00");
    EXPECT_EQ(row(Row::StartRow), "11:00") << "still a start of the day";
    EXPECT_EQ(row(Row::HoursRow), "4") << "as many hours as fit before the last start";
    // 11:00 is no start from 13:00, so the start moves there with 1 hour, though two would fit.
    form.takeOpeningHours("13:00", "15:00");
    EXPECT_EQ(row(Row::StartRow), "13:00");
    EXPECT_EQ(row(Row::HoursRow), "1");
}

TEST_F(ConferenceSearchFormTest, ACityOrSiteChangeMovesTheHomePagesChoiceAndAsksTheHours) {
    open();
    auto& cache = ProjectListData::shareInstance();
    EXPECT_EQ(form.pickerItems(Row::CityRow), (List{"北京", "上海"}));
    EXPECT_EQ(form.pick(Row::CityRow, 0), Next::Nothing) << "the city shown";
    // A site pick before any site list was offered is ignored.
    EXPECT_EQ(form.pick(Row::SiteRow, 0), Next::Nothing) << "no site list offered yet";
    EXPECT_EQ(form.pickerItems(Row::SiteRow), (List{"望京中心", "国贸大厦"}));
    EXPECT_EQ(form.pick(Row::SiteRow, 1), Next::Nothing) << "the site shown";
    // A new site updates the project id and writes its name back to the shared cache's home-page
    // choice.
    EXPECT_EQ(form.pick(Row::SiteRow, 0), Next::AskOpeningHours);
    EXPECT_EQ(form.nowLocationProjectId(), json("P1101"));
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "望京中心");
    // A new city takes its first site, here its only one, and writes both names to the cache.
    EXPECT_EQ(form.pick(Row::CityRow, 1), Next::AskOpeningHours);
    EXPECT_EQ(row(Row::SiteRow), "陆家嘴");
    EXPECT_EQ(form.nowLocationProjectId(), json("P3101"));
    EXPECT_EQ(cache.nowHomePageSelectedCityName(), "上海");
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "陆家嘴");
    EXPECT_EQ(form.pickerItems(Row::SiteRow), List{"陆家嘴"});
    EXPECT_EQ(form.pickerItems(Row::DateRow), (List{"2026-03-10", "2026-03-23"}));

    // The site list offered belongs to its city: once another city is shown it applies nothing.
    form.pickerItems(Row::CityRow);
    // 北京 takes its first site, 望京中心, so the 上海 list still held is refused.
    EXPECT_EQ(form.pick(Row::CityRow, 0), Next::AskOpeningHours);
    EXPECT_EQ(form.pick(Row::SiteRow, 0), Next::Nothing) << "陆家嘴 is a site of 上海";
    EXPECT_EQ(row(Row::CityRow), "北京");
    EXPECT_EQ(row(Row::SiteRow), "望京中心");
}

TEST_F(ConferenceSearchFormTest, TheSearchCarriesTheRowsAndTheSignedInMember) {
    open();
    // Signed out, user_id goes as an empty string.
    EXPECT_EQ(*form.searchParameters(), (json{{"project_id", "P1102"},
                                              {"start_date", "2026-03-10"},
                                              {"start_time", "10:30"},
                                              {"hours", "1"},
                                              {"user_id", ""}}));
    // With a token and user info set, user_id is the record's number, not text.
    QNRequestManager::sharedManager().setAccessToken("token");
    QNLoginStatus::sharedInstance().setUserInfo(json{{"user_id", 10001}});
    EXPECT_EQ((*form.searchParameters())["user_id"], 10001) << "as the record has it";

    // A site the list does not hold has no id: nothing to search.
    ProjectListData::shareInstance().setNowHomePageSelectedProjectName("已关闭的门店");
    // A fresh form loads the renamed choice, which matches no site row, so it has no id and no
    // search.
    ConferenceSearchForm closed;
    ASSERT_TRUE(closed.loadSites(nullptr));
    closed.takeDateRange("2026-03-10", "2026-03-23");
    closed.takeOpeningHours("09:00", "18:00");
    EXPECT_FALSE(closed.nowLocationProjectId());
    EXPECT_FALSE(closed.searchParameters());
}

TEST_F(ConferenceSearchFormTest, WithoutASiteListTheFormSaysSoAndStops) {
    // With the cache emptied, loadSites returns false, calls the callback and leaves no cities.
    ProjectListData::shareInstance().reset();
    bool told = false;
    EXPECT_FALSE(form.loadSites([&] { told = true; }));
    EXPECT_TRUE(told);
    EXPECT_EQ(form.pickerItems(Row::CityRow), List{});
}
