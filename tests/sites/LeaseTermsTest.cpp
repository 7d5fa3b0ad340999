#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "TestFolders.h"
#include "core/cache/StationProductType.h"
#include "foundation/Calendar.h"
#include "sites/LeaseTerms.h"

namespace {

struct CheckoutCase {
    int type;
    const char* checkin;
    long count;
    const char* checkout;
};

// The check-out table of the booking form, and the long leases of its edge cases.
const CheckoutCase kTable[] = {
    {TempOffice, "2015-07-01", 1, "2015-07-01"},  {TempOffice, "2015-07-01", 3, "2015-07-03"},
    {TempOffice, "2015-12-31", 2, "2016-01-01"},  {TempOffice, "2015-07-01", 30, "2015-07-30"},
    {OpenStation, "2015-01-15", 1, "2015-02-14"}, {OfficeRoom, "2015-01-01", 12, "2015-12-31"},
    {OpenStation, "2015-01-28", 1, "2015-02-27"}, {OfficeRoom, "2015-01-29", 1, "2015-02-28"},
    {OpenStation, "2015-01-31", 1, "2015-02-28"}, {OfficeRoom, "2016-01-29", 1, "2016-02-28"},
    {OpenStation, "2016-01-31", 1, "2016-02-29"}, {OfficeRoom, "2015-03-31", 1, "2015-04-30"},
    {OpenStation, "2015-04-30", 1, "2015-05-29"}, {OfficeRoom, "2015-11-30", 3, "2016-02-29"},
    {OfficeRoom, "2015-06-01", 24, "2017-05-31"},
};

// Days around daylight-saving changes: a day of 23 or 25 hours still counts as one day.
const CheckoutCase kAcrossChanges[] = {
    {TempOffice, "2015-11-01", 2, "2015-11-02"},  // New York falls back that night
    {TempOffice, "2015-10-31", 3, "2015-11-02"},
    {TempOffice, "2015-03-08", 2, "2015-03-09"},  // New York springs forward
    {TempOffice, "2015-10-18", 2, "2015-10-19"},  // the southern rule skips this midnight
    {TempOffice, "2015-10-17", 2, "2015-10-18"},
    {OpenStation, "2015-10-18", 1, "2015-11-17"},
    {OpenStation, "2015-10-01", 2, "2015-11-30"},
    {OfficeRoom, "2015-02-22", 1, "2015-03-21"},
};

class LeaseTermsTest : public CoreFixture {};

}  // namespace

TEST_F(LeaseTermsTest, CheckoutDatesFollowTheCalendarInEveryZone) {
    // A zone without daylight saving, New York's rule, and one whose change skips midnight.
    for (const char* zone : {"CST-8", "EST5EDT,M3.2.0,M11.1.0", "BRT3BRST,M10.3.0/0,M2.3.0/0"}) {
        ScopedEnvironment tz("TZ", zone);
        // The manual clock stands on the day of the change: nothing may depend on it.
        clock->setWall(*foundation::Calendar::date(2015, 11, 1, 1, 30));
        std::vector<CheckoutCase> all(std::begin(kTable), std::end(kTable));
        all.insert(all.end(), std::begin(kAcrossChanges), std::end(kAcrossChanges));
        for (const auto& c : all) {
            SCOPED_TRACE(std::string(zone) + " " + c.checkin + " + " + std::to_string(c.count));
            EXPECT_EQ(LeaseTerms::forType(c.type).checkoutDate(c.checkin, c.count), c.checkout);
        }
    }
}

TEST_F(LeaseTermsTest, NoCheckoutWithoutADateALengthOrADeskType) {
    auto desk = LeaseTerms::forType(TempOffice);
    EXPECT_EQ(desk.checkoutDate("", 1), std::nullopt);
    EXPECT_EQ(desk.checkoutDate("2015-02-30", 1), std::nullopt);
    EXPECT_EQ(desk.checkoutDate("(null)", 1), std::nullopt);
    EXPECT_EQ(desk.checkoutDate("2015-07-01", 0), std::nullopt);
    EXPECT_EQ(LeaseTerms::forType(MeetingRoom).checkoutDate("2015-07-01", 1), std::nullopt);
    EXPECT_EQ(LeaseTerms::forType(0).checkoutDate("2015-07-01", 1), std::nullopt);
    // A lease ending past what the clock holds (2262) has no check-out, never one before its start.
    EXPECT_EQ(LeaseTerms::forType(OpenStation).checkoutDate("2262-03-10", 12), std::nullopt);
    EXPECT_EQ(desk.checkoutDate("2262-04-10", 5), std::nullopt);
    EXPECT_EQ(desk.checkoutDate("2262-04-10", 1), "2262-04-10");
}

TEST_F(LeaseTermsTest, TitlesUnitsAndLengthsByProductType) {
    auto desk = LeaseTerms::forType(TempOffice);
    EXPECT_EQ(desk.titleKey, "bookoffice.tempoffice.title");
    EXPECT_EQ(desk.counts().size(), 30u);
    EXPECT_EQ(desk.counts().front(), "1");
    EXPECT_EQ(desk.counts().back(), "30");
    EXPECT_EQ(desk.shownText("3", "2015-07-03"), "3 天 (2015-07-03)");
    EXPECT_EQ(desk.shownText("1", std::nullopt), "1 天");
    for (int type : {OpenStation, OfficeRoom}) {
        auto monthly = LeaseTerms::forType(type);
        EXPECT_EQ(monthly.counts().back(), "24");
        EXPECT_EQ(monthly.shownText("1", std::nullopt), "1 月");
    }
    EXPECT_EQ(LeaseTerms::forType(OfficeRoom).titleKey, "bookoffice.room.title");
    EXPECT_EQ(LeaseTerms::forType(OpenStation).titleFallback, "Book Open Station");
    EXPECT_FALSE(LeaseTerms::forType(MeetingRoom).known);
}
