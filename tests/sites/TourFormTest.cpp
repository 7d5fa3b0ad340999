/*
 * Tests the tour-booking form without a screen: its sites come from the shared project-list cache,
 * its visit times from a gateway-shaped list checked against a fixed clock, and its refusal and
 * visit parameters follow from its rows. SetUp fixes the wall clock, fills the cache with three
 * sites and types a visitor's name, phone, email and today's date. fillIn then loads 国贸 and the
 * times. Tests that replace the form call SetUp again, because it is what refills the cache and
 * the rows.
 */
#include "CoreFixture.h"
#include "foundation/Calendar.h"
#include "sites/TourForm.h"
#include "sites/TourFormCheck.h"
#include "sites/WorkplaceSearch.h"

using nlohmann::json;

namespace {

// The id is passed as JSON so that both text ids and number ids can be tested; every row shares
// one city id.
json site(const char* city, const char* name, json id) {
    return {{"city_name", city}, {"city_id", "C"}, {"project_name", name}, {"project_id", id}};
}

// The gateway's visit times; a row without a code of its own names none.
json visitTimes() {
    // The third row has no dic_code, so it yields no time. The other four fall before and after
    // the fixed 14:40.
    return json::array({{{"dic_code", "09:00"}},
                        {{"dic_code", "14:30"}},
                        {{"dic_desc", "lunch"}},
                        {{"dic_code", "15:00"}},
                        {{"dic_code", "17:30"}}});
}

// Today is 10 March 2026, 14:40.
class TourFormTest : public CoreFixture {
protected:
    // The clock is set before the form is filled, so the times left are judged against 14:40 on
    // the 10th.
    void SetUp() override {
        CoreFixture::SetUp();
        clock->setWall(*foundation::Calendar::date(2026, 3, 10, 14, 40));
        ProjectListData::shareInstance().setProjectListResponseResults(json::array(
            {site("北京", "望京", "P1"), site("北京", "国贸", "P2"), site("上海", "陆家嘴", 31)}));
        form.fill("张三", "13800000000", "zhangsan@quorin.example", "2026-03-10");
    }
    // A form ready to book a visit to 国贸 today at 15:00.
    void fillIn() {
        // This ASSERT leaves only fillIn, but the failure is still recorded for the calling test.
        ASSERT_TRUE(form.loadSites(nullptr, "北京", "国贸"));
        form.takeStartTimes(visitTimes());
    }
    TourForm form;
};

}  // namespace

TEST_F(TourFormTest, TheSitesComeFromTheCacheAndAPickChangesTheRowsShown) {
    int asked = 0;
    ProjectListData::shareInstance().reset();
    // With the cache emptied, the load fails, runs the given callback once and leaves the city row
    // blank.
    EXPECT_FALSE(form.loadSites([&] { ++asked; }, "北京", "国贸"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.row(TourForm::CityRow), "");

    // reset() emptied the shared cache, so SetUp is rerun on a fresh form to refill the cache and
    // the rows.
    form = TourForm();
    SetUp();
    ASSERT_TRUE(form.loadSites(nullptr, "北京", "国贸"));
    EXPECT_EQ(form.row(TourForm::CityRow), "北京");
    EXPECT_EQ(form.row(TourForm::SiteRow), "国贸");
    EXPECT_EQ(form.projectId(), json("P2"));
    // The offer is taken before the pick, so index 1 still means 上海 when it is tried a second time
    // below.
    auto cities = form.cityOffer();
    // Picking a city replaces the site row with that city's site and the project id with its id,
    // here the number 31.
    ASSERT_TRUE(form.pickPlace(cities, 1));
    EXPECT_EQ(form.row(TourForm::CityRow), "上海");
    EXPECT_EQ(form.row(TourForm::SiteRow), "陆家嘴");
    EXPECT_EQ(form.projectId(), json(31));
    EXPECT_FALSE(form.pickPlace(cities, 1)) << "the city shown";
}

TEST_F(TourFormTest, TheTimeRowShowsTheFirstTimeStillToComeOnTheDayShown) {
    form.takeStartTimes(visitTimes());
    EXPECT_EQ(form.startTimes(), (TourForm::TimeList{"09:00", "14:30", "15:00", "17:30"}));
    // At 14:40 both 09:00 and 14:30 have passed, so 15:00 is the first time left and fills the
    // time row.
    EXPECT_EQ(form.startTimesLeft(), (TourForm::TimeList{"15:00", "17:30"}));
    EXPECT_EQ(form.row(TourForm::TimeRow), "15:00");

    EXPECT_FALSE(form.pickDate("2026-03-10")) << "the day shown";
    ASSERT_TRUE(form.pickDate("2026-03-11"));
    EXPECT_EQ(form.row(TourForm::TimeRow), "09:00") << "a new day starts at its earliest time";
    EXPECT_EQ(form.startTimesLeft().size(), 4u);

    auto shown = form.startTimesLeft();
    // Index 0 is the time already shown, so nothing changes. An index past the list is refused the
    // same way.
    EXPECT_FALSE(form.pickTime(shown, 0)) << "the time shown";
    EXPECT_FALSE(form.pickTime(shown, 9)) << "no such row";
    ASSERT_TRUE(form.pickTime(shown, 3));
    EXPECT_EQ(form.row(TourForm::TimeRow), "17:30");

    // Late in the day nothing is left; an empty time row takes a new day's first time.
    clock->setWall(*foundation::Calendar::date(2026, 3, 11, 18, 0));
    ASSERT_TRUE(form.pickDate("2026-03-12"));
    EXPECT_EQ(form.row(TourForm::TimeRow), "09:00");
    form.setRow(TourForm::TimeRow, "");
    // With the time row empty, a move to the 11th fills it with the first of all times, not only
    // those left.
    ASSERT_TRUE(form.pickDate("2026-03-11"));
    EXPECT_EQ(form.row(TourForm::TimeRow), "09:00") << "every time, while the row was empty";
    ASSERT_TRUE(form.pickDate("2026-03-12"));
    ASSERT_TRUE(form.pickDate("2026-03-11"));
    // The row held 09:00 when the 11th was picked again, so it is judged by that day's times left,
    // and none remain.
    EXPECT_EQ(form.row(TourForm::TimeRow), "") << "none left today";
}

// Each case spoils two rows and expects the refusal of whichever comes first in the order time,
// completeness, phone, email.
TEST_F(TourFormTest, TheFirstFaultInTheFormsOrderIsRefused) {
    struct Case {
        const char* name;
        std::function<void(TourForm&)> spoil;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"all fine", [](TourForm&) {}, std::nullopt},
        {"no time and no name",
         [](TourForm& f) {
             f.setRow(TourForm::TimeRow, "");
             f.setRow(TourForm::NameRow, "");
         },
         TourFormCheck::kNoTimeMessage},
        {"no name and a bad number",
         [](TourForm& f) {
             f.setRow(TourForm::NameRow, "");
             f.setRow(TourForm::PhoneRow, "138");
         },
         TourFormCheck::kIncompleteMessage},
        {"a bad number and a bad address",
         [](TourForm& f) {
             f.setRow(TourForm::PhoneRow, "138");
             f.setRow(TourForm::EmailRow, "zhangsan");
         },
         TourFormCheck::kBadPhoneMessage},
        {"a bad address", [](TourForm& f) { f.setRow(TourForm::EmailRow, "zhangsan"); },
         TourFormCheck::kBadEmailMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form = TourForm();
        SetUp();
        fillIn();
        c.spoil(form);
        EXPECT_EQ(form.refusal(), c.refusal);
        // Parameters are still built while a refusal stands; the next test shows that only a
        // missing site id withholds them.
        EXPECT_EQ(form.visitParameters().has_value(), true);
    }
}

// 三里屯 is not among the cached 北京 sites, so the form has no project id to book.
TEST_F(TourFormTest, ASiteTheListLacksHasNoIdToBook) {
    ASSERT_TRUE(form.loadSites(nullptr, "北京", "三里屯"));
    form.takeStartTimes(visitTimes());
    EXPECT_EQ(form.refusal(), Language::text(WorkplaceSearch::kNoSiteKey));
    EXPECT_EQ(form.visitParameters(), std::nullopt);
}

TEST_F(TourFormTest, TheVisitSendsTheRowsAndOneBookingRunsAtATime) {
    fillIn();
    EXPECT_EQ(form.visitParameters(), (json{{"visitor_name", "张三"},
                                            {"visitor_telephone", "13800000000"},
                                            {"visitor_email", "zhangsan@quorin.example"},
                                            {"visit_project_id", "P2"},
                                            {"visit_date", "2026-03-10"},
                                            {"visit_time", "15:00"}}));
    // beginVisit returns false while a visit is running, and true again once endVisit has been
    // called.
    EXPECT_TRUE(form.beginVisit());
    EXPECT_FALSE(form.beginVisit()) << "a second tap while the first runs";
    EXPECT_TRUE(form.isVisitRunning());
    form.endVisit();
    EXPECT_TRUE(form.beginVisit());
}
