// The checks of the booking form's Next and of the visit form's Submit, in their orders.
#include "CoreFixture.h"
#include "core/cache/StationProductType.h"
#include "sites/TourFormCheck.h"
#include "sites/WorkplaceSearch.h"

using nlohmann::json;

namespace {
// The refusal given when the chosen site is not in the list.
constexpr const char* kNoSite = "没有找到所选门店，请重新选择门店";
// The refusal given when no checkout date can be worked out, whether from an impossible date, an
// empty length or a product type that is neither a desk nor an office.
constexpr const char* kNoCheckout = "无法算出离场日期，请重新选择预约日期";
}  // namespace

TEST_F(CoreFixture, BookingFormNextRefusesInOrderDateSiteCheckout) {
    struct Case {
        const char* name;
        WorkplaceSearch::Form form;
        std::optional<std::string> refusal;
    };
    // The date is checked first, then the site, then the checkout. A missing date wins over a
    // missing site, and a missing site is refused even when the date is valid.
    const Case cases[] = {
        {"nothing known", {"", "1", std::nullopt, TempOffice}, "还没选择预约日期"},
        {"no date, site known", {"", "1", json("P1101"), TempOffice}, "还没选择预约日期"},
        {"a site the list lacks", {"2015-07-01", "1", std::nullopt, TempOffice}, kNoSite},
        {"a date that is none", {"2015-02-30", "1", json("P1101"), OpenStation}, kNoCheckout},
        {"a length that is none", {"2015-07-01", "", json("P1101"), OfficeRoom}, kNoCheckout},
        {"no desk or office", {"2015-07-01", "1", json("P1101"), MeetingRoom}, kNoCheckout},
        {"a day desk", {"2015-07-01", "30", json("P1101"), TempOffice}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parameters = WorkplaceSearch::parameters(c.form);
        if (c.refusal) {
            ASSERT_FALSE(parameters.ok());
            EXPECT_EQ(parameters.error().reason, *c.refusal);
        } else {
            ASSERT_TRUE(parameters.ok()) << parameters.error().reason;
        }
    }
}

TEST_F(CoreFixture, BookingFormNextSendsTheSiteTheDatesAndTemp) {
    auto desk = WorkplaceSearch::parameters({"2015-07-01", "30", json("P1101"), TempOffice});
    ASSERT_TRUE(desk.ok());
    // A temporary office is sent with temp Y; the office room below is sent with N.
    EXPECT_EQ(*desk, json({{"project_id", "P1101"},
                           {"checkin_date", "2015-07-01"},
                           {"checkout_date", "2015-07-30"},
                           {"temp", "Y"}}));
    // The site id goes as the gateway sent it, a number too.
    auto office = WorkplaceSearch::parameters({"2015-06-01", "24", json(1101), OfficeRoom});
    ASSERT_TRUE(office.ok());
    // Twenty-four months from 2015-06-01 end on 2017-05-31, the day before the same date two years
    // on.
    EXPECT_EQ(*office, json({{"project_id", 1101},
                             {"checkin_date", "2015-06-01"},
                             {"checkout_date", "2017-05-31"},
                             {"temp", "N"}}));
}

TEST(TourFormCheckTest, EachRowRefusesWithItsMessage) {
    using TourFormCheck::Row;
    struct Case {
        const char* text;
        Row row;
        std::optional<std::string> refusal;
    };
    // An empty row refuses with the completeness message whatever its kind. A phone must be
    // exactly 11 characters long, so 10 and 12 are refused.
    const Case cases[] = {
        {"", Row::Name, "请完善信息"},
        {"", Row::Phone, "请完善信息"},
        {"", Row::Email, "请完善信息"},
        {"张三", Row::Name, std::nullopt},
        {"1380000000", Row::Phone, "请输入正确的手机号码"},
        {"138000000000", Row::Phone, "请输入正确的手机号码"},
        {"13800000000", Row::Phone, std::nullopt},
        {"1380000000a", Row::Phone, std::nullopt},  // the characters are not tested
        {"zhang@quorin", Row::Email, "请输入正确的邮件地址"},
        {"zhang quorin@x.cn", Row::Email, "请输入正确的邮件地址"},
        {"张@quorin.example", Row::Email, "请输入正确的邮件地址"},
        {"zhang_san-1@quorin.example.cn", Row::Email, std::nullopt},
    };
    // The email cases refuse a domain without a dot, a space, and a non-ASCII character before the
    // at sign. They accept underscores, hyphens, digits and a domain with several labels.
    for (const auto& c : cases) {
        EXPECT_EQ(TourFormCheck::checkText(c.text, c.row), c.refusal) << c.text;
    }
    // A 300-character local part is refused even though it is otherwise well formed, so the
    // address check also limits its length.
    EXPECT_EQ(TourFormCheck::checkText(std::string(300, 'a') + "@b.cn", Row::Email),
              "请输入正确的邮件地址");
    // An empty time is refused, while 09:00 passes.
    EXPECT_EQ(TourFormCheck::checkTime(""), "请选择正确的预约时间");
    EXPECT_EQ(TourFormCheck::checkTime("09:00"), std::nullopt);
}
