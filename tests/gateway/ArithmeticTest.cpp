#include <gtest/gtest.h>

#include "CivilDate.h"
#include "Crypto.h"
#include "Money.h"
#include "Pricing.h"

namespace gateway {
namespace {

TEST(MoneyTest, ParsesDecimalTextsExactly) {
    struct Case {
        const char* text;
        std::optional<Cents> cents;
    };
    const Case cases[] = {
        {"1800", 180000},        {"1800.5", 180050},
        {"1800.50", 180050},     {"0.01", 1},
        {"131072.01", 13107201}, {"0", 0},
        {"", std::nullopt},      {".5", std::nullopt},
        {"1.", std::nullopt},    {"1.005", std::nullopt},
        {"-1.00", std::nullopt}, {"1,00", std::nullopt},
        {"1e3", std::nullopt},   {" 1.00", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(money::parse(c.text), c.cents) << c.text;
}

TEST(MoneyTest, FormatsWithTwoPlaces) {
    EXPECT_EQ(money::format(0), "0.00");
    EXPECT_EQ(money::format(5), "0.05");
    EXPECT_EQ(money::format(13107201), "131072.01");
    EXPECT_EQ(money::format(-250), "-2.50");
}

TEST(MoneyTest, ScalingRoundsHalfAwayFromZero) {
    EXPECT_EQ(money::scale(680000, 12, 52), 156923);  // 1569.2307...
    EXPECT_EQ(money::scale(5, 1, 2), 3);
    EXPECT_EQ(money::scale(-5, 1, 2), -3);
}

TEST(CivilDateTest, ParsesOnlyRealDaysInTheFixedForm) {
    EXPECT_TRUE(CivilDate::parse("2016-02-29"));
    for (const char* text : {"2015-02-29", "2015-13-01", "2015-00-10", "2015-1-01", "15-01-01",
                             "2015/01/01", "2015-01-01 ", "2015-04-31", ""}) {
        EXPECT_FALSE(CivilDate::parse(text)) << text;
    }
}

TEST(CivilDateTest, DayArithmeticCrossesMonthsAndYears) {
    CivilDate date = *CivilDate::parse("2015-12-31");
    EXPECT_EQ(date.plusDays(1).format(), "2016-01-01");
    EXPECT_EQ(date.plusDays(-365).format(), "2014-12-31");
    EXPECT_EQ(CivilDate::fromSerial(date.serial()), date);
    EXPECT_EQ(CivilDate::parse("1970-01-01")->serial(), 0);
    EXPECT_EQ(CivilDate::parse("2016-01-31")->plusMonths(1).format(), "2016-02-29");
}

// The booking form's check-out rule for monthly leases, and the gateway's count back from it.
TEST(PricingTest, MonthlyCheckoutMatchesTheBookingForm) {
    struct Case {
        const char* checkin;
        int months;
        const char* checkout;
    };
    const Case cases[] = {
        {"2015-01-15", 1, "2015-02-14"},  {"2015-01-01", 12, "2015-12-31"},
        {"2015-01-28", 1, "2015-02-27"},  {"2015-01-29", 1, "2015-02-28"},
        {"2015-01-31", 1, "2015-02-28"},  {"2016-01-29", 1, "2016-02-28"},
        {"2016-01-31", 1, "2016-02-29"},  {"2015-03-31", 1, "2015-04-30"},
        {"2015-04-30", 1, "2015-05-29"},  {"2015-11-30", 3, "2016-02-29"},
        {"2015-06-01", 24, "2017-05-31"},
    };
    for (const Case& c : cases) {
        CivilDate checkin = *CivilDate::parse(c.checkin);
        CivilDate checkout = *CivilDate::parse(c.checkout);
        EXPECT_EQ(Pricing::monthlyCheckout(checkin, c.months), checkout) << c.checkin;
        auto lease = Pricing::lease(checkin, checkout, false);
        ASSERT_TRUE(lease) << c.checkin;
        EXPECT_EQ(lease->count, c.months) << c.checkin << " to " << c.checkout;
    }
}

TEST(PricingTest, LeaseCounting) {
    auto day = [](const char* text) { return *CivilDate::parse(text); };
    EXPECT_EQ(Pricing::lease(day("2015-07-01"), day("2015-07-01"), true)->count, 1);
    EXPECT_EQ(Pricing::lease(day("2015-07-01"), day("2015-07-30"), true)->count, 30);
    EXPECT_EQ(Pricing::lease(day("2015-12-31"), day("2016-01-01"), true)->count, 2);
    // A check-out between two monthly ones counts as the longer lease.
    EXPECT_EQ(Pricing::lease(day("2015-01-15"), day("2015-02-20"), false)->count, 2);
    EXPECT_FALSE(Pricing::lease(day("2015-07-02"), day("2015-07-01"), true));
    EXPECT_FALSE(Pricing::lease(day("2015-01-01"), day("2016-01-02"), true));   // over 366 days
    EXPECT_FALSE(Pricing::lease(day("2015-01-01"), day("2021-01-01"), false));  // over 60 months
}

TEST(CryptoTest, DigestsAndBase64) {
    EXPECT_EQ(crypto::sha1Base64("abc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_TRUE(crypto::looksLikeDigest(crypto::sha1Base64("x")));
    EXPECT_FALSE(crypto::looksLikeDigest("abcd1234"));
    EXPECT_FALSE(crypto::looksLikeDigest("qZk+NkcGgWq6PiVxeFDCbJzQ2J0"));
    EXPECT_EQ(crypto::base64Decode("aGVs\r\nbG8="), "hello");
    EXPECT_FALSE(crypto::base64Decode("aGVsbG8"));
    EXPECT_FALSE(crypto::base64Decode("a=Vs"));
    EXPECT_FALSE(crypto::base64Decode("aGV*"));
    EXPECT_EQ(crypto::randomHex(16).size(), 32u);
    EXPECT_TRUE(crypto::constantTimeEquals("", ""));
    EXPECT_FALSE(crypto::constantTimeEquals("a", "ab"));
}

}  // namespace
}  // namespace gateway
