#include "core/gateway/ReadOnlyServices.h"

#include <algorithm>
#include <array>

namespace {

// A service goes here only once the gateway's handling of it is known to change nothing. Not
// here, though the demo gateway only reads for it: QN_APP_CONTRACT_AGREEMENT, the contract of an
// order about to be made, which a gateway may well record.
constexpr std::array<std::string_view, 41> kReadOnly = {
    // The member and the member centre.
    "QN_APP_USER_INFO",
    "QN_APP_MEMBER_INFO",
    "QN_APP_RENT_TIP_INFO_QRY",
    "QN_APP_ENTER_RECORD_QRY",
    "QN_APP_FLOOR_MANAGER_QRY",
    "QN_APP_FAQ",
    "QN_APP_ABOUT_QN",
    "QN_APP_MESSAGE_LIST",
    "QN_APP_LOOK_HOUSE",  // the site visits booked under a phone number
    // Money: balances, bills, what a choice would cost.
    "QN_APP_PAY_VALIDATE",
    "QN_APP_PERSON_ACCOUNT",
    "QN_APP_SCORE_SUM",
    "QN_APP_SCORE_DETAIL",
    "QN_APP_GWL_PRICE_QRY",
    // Orders and meetings.
    "QN_APP_ORDER_LIST",
    "QN_APP_ORDER_INFO",
    "QN_APP_CONFERENCE_TIME",
    "QN_APP_CONFERENCE_AVAILABLE",
    "QN_APP_CONFERENCE_DETAILS",
    "QN_APP_MY_CONFERENCE",
    // Sites, workplaces and what they offer.
    "QN_APP_TOP_IMG",
    "QN_APP_PROJECT_LIST",
    "QN_APP_SITE_SERVICE",
    "QN_APP_WHERE_WORK_LIST",
    "QN_APP_WHERE_TOGO",
    "QN_APP_PRICE_TYPE",
    "QN_APP_5T_FACILITIES",
    "QN_APP_BOOKTIME_SCOPE",
    "QN_APP_PRODUCT_LARGE_CLASS",
    "QN_APP_PRODUCT_SMALL_CLASS",
    "QN_APP_ORDER_GROUP_QRY",
    "QN_APP_PRODUCT_INFO_QRY",
    "QN_APP_SERVICE_VENDOR",
    "QN_APP_SERVICE_VENDOR_DETAIL",
    "QN_APP_SET_VALUE",
    // The community: events, headlines, searches.
    "QN_APP_5T_ACT_LIST",
    "QN_APP_5T_ACT_ALL_LIST",
    "QN_APP_ACTIVITY_ADD",  // despite its name, the events a phone number has signed up for
    "QN_APP_NEWS_HEADLINE",
    "QN_APP_HOT_SEARCH",
    "QN_APP_HOT_SEARCH_LIST",
};

}  // namespace

namespace ReadOnlyServices {

bool includes(std::string_view serviceCode) {
    return std::find(kReadOnly.begin(), kReadOnly.end(), serviceCode) != kReadOnly.end();
}

std::span<const std::string_view> all() {
    return kReadOnly;
}

}  // namespace ReadOnlyServices
