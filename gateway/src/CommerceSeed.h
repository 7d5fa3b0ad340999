#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Expected.h"
#include "Money.h"

namespace gateway {

// The demo world of orders and payment as data/commerce.json describes it: meeting rooms and
// their opening hours, company cash accounts, vendors of the services marketplace and the
// members' order history. Read once at start; what members change lives in Commerce.

// Minutes since midnight; a day on which open equals close has no bookable time.
struct OpeningHours {
    int open = 9 * 60;
    int close = 18 * 60;
};

struct WeekHours {
    OpeningHours weekdays;
    std::optional<OpeningHours> weekends;  // none: closed on Saturday and Sunday
};

struct MeetingRoom {
    std::string id;  // "conference_id"
    std::string siteId;
    std::string name;
    int capacity = 0;
    Cents hourPrice = 0;
    std::optional<Cents> hourFinalPrice;               // none: no discount
    std::optional<std::vector<std::string>> imgPaths;  // none: answered as null
    std::optional<std::string> facilities;

    Cents effectiveHourPrice() const { return hourFinalPrice.value_or(hourPrice); }
};

struct CompanyAccount {
    std::string companyId;
    std::string licenceNumber;
    Cents deposit = 0;
    int meetingHoursTotal = 0;
    int meetingHoursLeft = 0;
    int printTotal = 0;
    int printLeft = 0;
};

// One vendor of the marketplace; the texts that may be null stay null on the wire.
struct Vendor {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> imgPath;
    std::string catalog;                              // a SERVICES_CATALOG code
    std::optional<std::vector<std::string>> cityIds;  // none: every city
    std::optional<std::string> business;              // "bussiness_content"
    std::optional<std::string> summary;               // "navigation_member_services_summary"
    std::optional<std::string> content;               // "navigation_member_services_content"
    std::optional<std::string> link;                  // "navigation_member_link_outside"
    bool paymentFlag = false;
    bool memberFlag = false;
};

// The merchant fields of a wallet order.
struct Merchant {
    std::string partnerId;
    std::string sellerId;
    std::string notifyUrl;
};

// An order the demo starts with, placed relative to the day the gateway starts.
struct SeededOrder {
    std::int64_t userId = 0;
    std::vector<std::string> productIds;  // a workplace order
    std::string conferenceId;             // a meeting-room order
    bool byDay = false;                   // "temp": temporary desks
    int startDay = 0;                     // days after the start day (negative: before)
    int months = 0;                       // monthly leases
    int days = 0;                         // leases by the day
    int startMinute = 0;                  // meeting rooms
    int hours = 0;
    bool instalments = false;
    int paidBills = 0;
    std::string paidWith;  // a payment type
    bool companyBooker = false;
    std::string invoiceType;  // empty: no invoice
    bool cancelled = false;
    int repeat = 1;
    int repeatStepDays = 0;

    bool isMeeting() const { return !conferenceId.empty(); }
};

struct CommerceSeed {
    Merchant merchant;
    WeekHours defaultHours;
    std::map<std::string, WeekHours> siteHours;
    std::vector<MeetingRoom> rooms;
    std::vector<CompanyAccount> companies;
    std::vector<std::int64_t> withoutPersonalAccount;
    std::vector<Vendor> vendors;
    std::vector<SeededOrder> orders;
};

// "09:30" -> 570; none unless two-digit hours 00-23 and minutes 00-59.
std::optional<int> parseClockTime(std::string_view text);
// 570 -> "09:30".
std::string formatClockTime(int minutes);

// Reads and checks the file; the error names the key at fault ("meeting_rooms[2].hour_price:
// not an amount with at most two decimal places"). References to sites, members and products
// are checked when the demo starts, against the seed.
Expected<CommerceSeed> parseCommerceSeed(const nlohmann::json& document);
// The shipped file is some 12 KB; a file larger than this is refused unread.
constexpr std::size_t kMaxCommerceSeedBytes = 16u << 20;
Expected<CommerceSeed> loadCommerceSeed(const std::filesystem::path& file);

}  // namespace gateway
