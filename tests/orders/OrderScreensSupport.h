/*
 * Gives the order screens' tests one shared starting state. signIn and startDeskBooking fill the
 * app-wide singletons that the order screens read, deskBooking builds the order data a screen is
 * loaded with, and answerCodeTables tells a fake gateway how to answer the code-table service. A
 * fixture's SetUp usually calls all three before any screen is pushed, because the screens read
 * this state when they are built and when they first load.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "FakeGateway.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "orders/submit/BookedOrderData.h"

// What the order screens' tests share: the signed-in demo member, a desk booking handed over as
// the booking screens hand it, and the gateway's answers to the services of the order road.
namespace orderscreens {

using nlohmann::json;
using testsupport::Reply;

// The member put into the login status. The test files compare what the order screens show with
// these fields.
inline const json kUser = {{"user_id", "U1001"},
                           {"user_name", "张三"},
                           {"company_name", "北京星河互动科技有限公司"},
                           {"identity_card_number", "110101199001011234"},
                           {"account", "13800000000"},
                           {"email", "zhang@example.com"}};

// Sets both the request manager's access token and the login status's user info, so requests carry
// a token and screens can show the member's details. It must run before a screen is pushed.
inline void signIn() {
    QNRequestManager::sharedManager().setAccessToken("T0KEN");
    QNLoginStatus::sharedInstance().setUserInfo(kUser);
}

// A long-term open desk of three months at 望京中心, as the booking leaves it.
inline void startDeskBooking(int64_t months = 3, double rent = 10000.00) {
    // Each call writes over the shared booking data. A fixture's SetUp calls it again, so each
    // test starts from the same booking.
    auto& booking = BookStationShareData::shareInstance();
    booking.setStationProductType(OpenStation);
    booking.setBookStationMonths(months);
    booking.setTotalRentPrice(rent);
    ProjectListData::shareInstance().setNowHomePageSelectedProjectName("望京中心");
}

// The amount is in cents: the default 1250000 is 12500.00. The single row leaves final_price null,
// so screens meet both a set price and a missing one. checkDateDictionary holds the start and end
// dates of the stay.
inline BookedOrderData deskBooking(int64_t totalCents = 1250000) {
    return {.orderRows = {{{"project_id", "P1101"},
                           {"project_name", "望京中心"},
                           {"product_id", "W110101"},
                           {"product_code", "3F-A01"},
                           {"product_type", "OPEN_STATION"},
                           {"product_subtype", "1"},
                           {"floor_name", "3F"},
                           {"price", "4000.00"},
                           {"final_price", nullptr},
                           {"deposit", "2500.00"}}},
            .totalPriceCents = totalCents,
            .checkDateDictionary = {"2026-03-11", "2026-06-10"}};
}

// One handler serves every code-table request and chooses the answer by the request's dic_kind.
inline void answerCodeTables(testsupport::FakeGateway& gateway) {
    gateway.onService("QN_APP_SET_VALUE", [](const testsupport::RecordedRequest& request) {
        // Only "IDENTITY_TYPE" gets the three identity types. Any other kind, or a missing one,
        // gets the two invoice types.
        if (request.json["dic_kind"] == "IDENTITY_TYPE") {
            return Reply::envelope(
                json::array({{{"dic_code", "ID_CARD"}, {"dic_desc", "身份证"}},
                             {{"dic_code", "PASSPORT"}, {"dic_desc", "护照"}},
                             {{"dic_code", "BUSINESS_LICENSE"}, {"dic_desc", "营业执照"}}}));
        }
        return Reply::envelope(
            json::array({{{"dic_code", "NORMAL"}, {"dic_desc", "普通发票"}},
                         {{"dic_code", "SPECIAL"}, {"dic_desc", "增值税专用发票"}}}));
    });
}

}  // namespace orderscreens
