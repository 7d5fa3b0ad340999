/*
 * Turns the commerce JSON document into a CommerceSeed and checks each value as it reads it.
 * loadCommerceSeed reads the file up to a size cap and parses it, then hands the document to
 * parseCommerceSeed, which runs readCommerceSeed. The reading helpers throw CommerceSeedError at
 * the first bad value, and parseCommerceSeed turns that into an Expected failure, so the whole
 * seed either loads or fails with one message. Node pairs each JSON object with its dotted path,
 * so a message names the key at fault, such as "meeting_rooms[2].hour_price: missing".
 */
#include "CommerceSeed.h"

#include <cstdio>
#include <set>

#include "FileReader.h"
#include "SafeJson.h"

namespace gateway {

namespace {

using nlohmann::json;

// Thrown only inside this file and turned into an Expected failure by parseCommerceSeed.
struct CommerceSeedError {
    // The full message with its path first, as parseCommerceSeed returns it.
    std::string reason;
};

// One JSON object and where it sits in the file, for messages that name the key at fault.
class Node {
public:
    // An object is required here, so every later find or member call runs on an object. value_ is
    // a reference, so the json must outlive the Node.
    Node(const json& value, std::string where) : value_(value), where_(std::move(where)) {
        if (!value_.is_object()) fail("not an object");
    }

    // With a key, the path and key are joined by a dot: where "merchant" and key "notify_url" give
    // "merchant.notify_url: missing".
    [[noreturn]] void fail(const std::string& what, const std::string& key = {}) const {
        throw CommerceSeedError{(key.empty() ? where_ : where_ + "." + key) + ": " + what};
    }
    std::string at(const std::string& key) const { return where_ + "." + key; }

    // A key that is absent and a key set to null both count as having no value, so nullable fields
    // accept either form.
    bool hasValue(const char* key) const {
        auto it = value_.find(key);
        return it != value_.end() && !it->is_null();
    }
    // Unlike hasValue, a null that is present is returned here rather than refused; the caller's
    // type check rejects it.
    const json& member(const char* key) const {
        auto it = value_.find(key);
        if (it == value_.end()) fail("missing", key);
        return *it;
    }
    std::string text(const char* key) const {
        const json& value = member(key);
        if (!value.is_string()) fail("not a text", key);
        return value.get<std::string>();
    }
    // A null or missing key gives nullopt, but a present value that is not a string still fails.
    std::optional<std::string> nullableText(const char* key) const {
        if (!hasValue(key)) return std::nullopt;
        return text(key);
    }
    // Missing, null and "" all come back as the empty string, so callers cannot tell them apart.
    std::string optionalText(const char* key) const { return nullableText(key).value_or(""); }
    // The value is read as a 64-bit number and checked against the inclusive bounds before it is
    // narrowed, so an out-of-range value fails instead of wrapping to an int.
    int integer(const char* key, int lowest, int highest) const {
        const json& value = member(key);
        if (!value.is_number_integer()) fail("not a whole number", key);
        auto number = value.get<std::int64_t>();
        if (number < lowest || number > highest) {
            fail("not between " + std::to_string(lowest) + " and " + std::to_string(highest), key);
        }
        return static_cast<int>(number);
    }
    // The fallback is returned as given; it is not checked against the bounds.
    int optionalInteger(const char* key, int lowest, int highest, int fallback) const {
        return hasValue(key) ? integer(key, lowest, highest) : fallback;
    }
    // A required text flag, not a JSON boolean: only "Y" or "N" is accepted, and "Y" gives true.
    bool flag(const char* key) const {
        std::string value = text(key);
        if (value != "Y" && value != "N") fail("not \"Y\" or \"N\"", key);
        return value == "Y";
    }
    // A real JSON boolean; missing or null reads as false.
    bool optionalBoolean(const char* key) const {
        if (!hasValue(key)) return false;
        const json& value = member(key);
        if (!value.is_boolean()) fail("not true or false", key);
        return value.get<bool>();
    }
    // Amounts are given as text and parsed by money::parse. A null or missing key gives nullopt,
    // but text that parse refuses fails.
    std::optional<Cents> nullableAmount(const char* key) const {
        if (!hasValue(key)) return std::nullopt;
        auto amount = money::parse(text(key));
        if (!amount) fail("not an amount with at most two decimal places", key);
        return amount;
    }
    // Null counts as missing here, so a required amount cannot be null.
    Cents amount(const char* key) const {
        auto value = nullableAmount(key);
        if (!value) fail("missing", key);
        return *value;
    }
    const json& list(const char* key) const {
        const json& value = member(key);
        if (!value.is_array()) fail("not a list", key);
        return value;
    }
    // A bad element names its index in the path, e.g. "img_paths[1]: not a text"; an empty list
    // gives an empty vector.
    std::optional<std::vector<std::string>> nullableTexts(const char* key) const {
        if (!hasValue(key)) return std::nullopt;
        std::vector<std::string> out;
        const json& values = list(key);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!values[i].is_string())
                fail("not a text", std::string(key) + "[" + std::to_string(i) + "]");
            out.push_back(values[i].get<std::string>());
        }
        return out;
    }
    // Gives minutes since midnight: "09:30" gives 570.
    int clockTime(const char* key) const {
        auto minutes = parseClockTime(text(key));
        if (!minutes) fail("not a time \"HH:mm\"", key);
        return *minutes;
    }

private:
    const json& value_;
    std::string where_;
};

// "meeting_rooms" and 2 give "meeting_rooms[2]".
std::string indexed(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// Null means closed. Otherwise the value must be a pair of "HH:mm" times on whole or half hours:
// "09:15" fails. An equal pair such as "08:00","08:00" passes and leaves no bookable time.
std::optional<OpeningHours> readHours(const json& value, const std::string& where) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string()) {
        throw CommerceSeedError{where + ": not [\"HH:mm\", \"HH:mm\"] or null"};
    }
    auto open = parseClockTime(value[0].get<std::string>());
    auto close = parseClockTime(value[1].get<std::string>());
    // Meeting rooms start on the hour or the half hour, so the day must be cut the same way.
    if (!open || !close || *open % 30 != 0 || *close % 30 != 0 || *close < *open) {
        throw CommerceSeedError{where + ": needs half-hour times, closing not before opening"};
    }
    return OpeningHours{*open, *close};
}

// "weekdays" must hold hours. "weekends" must be present as a key, because member fails on a
// missing key, but it may be null for closed.
WeekHours readWeekHours(const Node& node) {
    auto weekdays = readHours(node.member("weekdays"), node.at("weekdays"));
    if (!weekdays) node.fail("missing", "weekdays");
    return {*weekdays, readHours(node.member("weekends"), node.at("weekends"))};
}

// Capacity must be 1 to 1000. A null hour_final_price leaves the room without a discount, so
// effectiveHourPrice falls back to hour_price.
MeetingRoom readRoom(const Node& node) {
    MeetingRoom room;
    room.id = node.text("conference_id");
    room.siteId = node.text("project_id");
    room.name = node.text("conference_name");
    room.capacity = node.integer("conference_capacity", 1, 1000);
    room.hourPrice = node.amount("hour_price");
    room.hourFinalPrice = node.nullableAmount("hour_final_price");
    room.imgPaths = node.nullableTexts("img_paths");
    room.facilities = node.nullableText("fac_info");
    return room;
}

// Each "left" count is bounded by the "total" read just before it, so these reads must stay in
// this order: meeting_hours_total 20 allows meeting_hours_left from 0 to 20.
CompanyAccount readCompany(const Node& node) {
    CompanyAccount account;
    account.companyId = node.text("company_id");
    account.licenceNumber = node.text("business_license_num");
    account.deposit = node.amount("deposit");
    account.meetingHoursTotal = node.integer("meeting_hours_total", 0, 100000);
    account.meetingHoursLeft = node.integer("meeting_hours_left", 0, account.meetingHoursTotal);
    account.printTotal = node.integer("print_total", 0, 1000000);
    account.printLeft = node.integer("print_left", 0, account.printTotal);
    return account;
}

// Both flags are required texts; the optional texts stay nullopt when missing or null.
Vendor readVendor(const Node& node) {
    Vendor vendor;
    vendor.id = node.text("navigation_id");
    vendor.name = node.nullableText("navigation_name");
    vendor.imgPath = node.nullableText("vendor_img_path");
    vendor.catalog = node.text("services_catalog");
    vendor.cityIds = node.nullableTexts("city_ids");
    vendor.business = node.nullableText("bussiness_content");
    vendor.summary = node.nullableText("navigation_member_services_summary");
    vendor.content = node.nullableText("navigation_member_services_content");
    vendor.link = node.nullableText("navigation_member_link_outside");
    vendor.paymentFlag = node.flag("payment_flag");
    vendor.memberFlag = node.flag("member_flag");
    // The link goes unescaped into pages and order strings; a quote or a blank in it is a typo.
    if (vendor.link && vendor.link->find_first_of("\"<> ") != std::string::npos) {
        node.fail("holds a quote, a bracket or a blank", "navigation_member_link_outside");
    }
    return vendor;
}

// The exact spellings accepted for paid_with.
const std::set<std::string> kPaymentTypes = {"Alipay", "UnionPay", "pay-PERSONALACCOUNT",
                                             "pay-COMPAYACCOUNT"};

// A present, non-null conference_id makes this a meeting-room order; otherwise it is a workplace
// order with products, a lease length and a payment plan.
SeededOrder readOrder(const Node& node) {
    SeededOrder order;
    const json& userId = node.member("user_id");
    if (!userId.is_number_integer()) node.fail("not a whole number", "user_id");
    order.userId = userId.get<std::int64_t>();
    order.startDay = node.integer("start_day", -3650, 3650);
    if (node.hasValue("conference_id")) {
        order.conferenceId = node.text("conference_id");
        order.byDay = true;
        order.startMinute = node.clockTime("start_time");
        order.hours = node.integer("hours", 1, 24);
        // The meeting must fit inside the same day: 22:00 (1320) plus 2 hours is 1440 and passes,
        // while 23:00 plus 2 hours is 1500 and fails.
        if (order.startMinute % 30 != 0 || order.startMinute + order.hours * 60 > 24 * 60) {
            node.fail("a meeting starts on the hour or half hour and ends the same day",
                      "start_time");
        }
    } else {
        // A null, missing or empty products list fails.
        auto products = node.nullableTexts("products");
        if (!products || products->empty()) node.fail("missing", "products");
        order.productIds = *products;
        order.byDay = node.flag("temp");
        if (order.byDay) {
            order.days = node.integer("days", 1, 366);
        } else {
            order.months = node.integer("months", 1, 60);
        }
        std::string payment = node.text("payment");
        if (payment != "ALL" && payment != "INSTALLMENT") {
            node.fail("not \"ALL\" or \"INSTALLMENT\"", "payment");
        }
        order.instalments = payment == "INSTALLMENT";
        // Instalments need a monthly lease of at least two months. byDay is tested first because
        // months stays 0 on a lease by the day.
        if (order.instalments && (order.byDay || order.months < 2)) {
            node.fail("instalments need a lease of two months or more", "payment");
        }
        // A null or missing booker defaults to "PERSON".
        std::string booker = node.nullableText("booker").value_or("PERSON");
        if (booker != "PERSON" && booker != "COMPANY") {
            node.fail("not \"PERSON\" or \"COMPANY\"", "booker");
        }
        order.companyBooker = booker == "COMPANY";
        order.invoiceType = node.optionalText("invoice_type");
    }
    // An instalment order has one bill per month and any other order has one, so a 12-month
    // instalment lease allows paid_bills from 0 to 12. Meeting orders never set instalments, so
    // they always have one bill.
    int bills = order.instalments ? order.months : 1;
    order.paidBills = node.integer("paid_bills", 0, bills);
    // paid_with is read and checked only when at least one bill is paid; otherwise it stays empty.
    if (order.paidBills > 0) {
        order.paidWith = node.text("paid_with");
        if (!kPaymentTypes.count(order.paidWith)) node.fail("not a payment type", "paid_with");
    }
    order.cancelled = node.optionalBoolean("cancelled");
    if (order.cancelled && order.paidBills > 0) {
        node.fail("a seeded order is cancelled before anything is paid", "cancelled");
    }
    // A missing repeat means the order occurs once, with a step of 0 days.
    order.repeat = node.optionalInteger("repeat", 1, 100, 1);
    order.repeatStepDays = node.optionalInteger("repeat_step_days", -3650, 3650, 0);
    return order;
}

// Each element gets its own Node whose path is "key[i]", so an element that is not an object fails
// with its index.
template <class T>
std::vector<T> readList(const Node& root, const char* key, T (*read)(const Node&)) {
    std::vector<T> out;
    const json& values = root.list(key);
    for (std::size_t i = 0; i < values.size(); ++i)
        out.push_back(read(Node(values[i], indexed(key, i))));
    return out;
}

// Sections are read in a fixed order, and the first fault in any of them ends the whole read.
CommerceSeed readCommerceSeed(const json& document) {
    Node root(document, "commerce");
    CommerceSeed seed;
    Node merchant(root.member("merchant"), "merchant");
    // All three merchant texts are required before the quote check below.
    seed.merchant = {merchant.text("partner_id"), merchant.text("seller_id"),
                     merchant.text("notify_url")};
    for (const std::string& value :
         {seed.merchant.partnerId, seed.merchant.sellerId, seed.merchant.notifyUrl}) {
        // These travel between double quotes in the wallet order string.
        if (value.empty() || value.find('"') != std::string::npos) {
            merchant.fail("merchant values must be filled and hold no double quote");
        }
    }

    Node hours(root.member("opening_hours"), "opening_hours");
    // Default hours are required. Site hours are keyed by the object's keys, which are not checked
    // against the rooms' sites here.
    seed.defaultHours = readWeekHours(Node(hours.member("default"), hours.at("default")));
    const json& sites = hours.member("sites");
    if (!sites.is_object()) hours.fail("not an object", "sites");
    for (const auto& [siteId, value] : sites.items()) {
        seed.siteHours[siteId] = readWeekHours(Node(value, "opening_hours.sites." + siteId));
    }

    seed.rooms = readList<MeetingRoom>(root, "meeting_rooms", readRoom);
    // Room ids must be unique across the list; the first repeat fails with its index.
    std::set<std::string> roomIds;
    for (std::size_t i = 0; i < seed.rooms.size(); ++i) {
        if (!roomIds.insert(seed.rooms[i].id).second) {
            throw CommerceSeedError{indexed("meeting_rooms", i) + ".conference_id: used twice"};
        }
    }
    seed.companies = readList<CompanyAccount>(root, "companies", readCompany);
    // The key is required, and every entry must be a whole-number user id.
    const json& without = root.list("without_personal_account");
    for (std::size_t i = 0; i < without.size(); ++i) {
        if (!without[i].is_number_integer()) {
            throw CommerceSeedError{indexed("without_personal_account", i) + ": not a user id"};
        }
        seed.withoutPersonalAccount.push_back(without[i].get<std::int64_t>());
    }
    seed.vendors = readList<Vendor>(root, "vendors", readVendor);
    // Vendor ids must be unique, checked the same way as room ids.
    std::set<std::string> vendorIds;
    for (std::size_t i = 0; i < seed.vendors.size(); ++i) {
        if (!vendorIds.insert(seed.vendors[i].id).second) {
            throw CommerceSeedError{indexed("vendors", i) + ".navigation_id: used twice"};
        }
    }
    seed.orders = readList<SeededOrder>(root, "orders", readOrder);
    return seed;
}

}  // namespace

// Only exactly five characters in the form "HH:mm" pass: "9:30" fails for its length, and "24:00"
// fails its range check.
std::optional<int> parseClockTime(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (int i : {0, 1, 3, 4}) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int hour = (text[0] - '0') * 10 + (text[1] - '0');
    int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

// 570 splits into 9 and 30 and gives "09:30". For non-negative input the hour is reduced modulo
// 100, so it prints as at most two digits.
std::string formatClockTime(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minutes / 60) % 100, minutes % 60);
    return text;
}

// Only CommerceSeedError is caught here; any other exception reaches the caller.
Expected<CommerceSeed> parseCommerceSeed(const nlohmann::json& document) {
    try {
        return readCommerceSeed(document);
    } catch (const CommerceSeedError& error) {
        return Expected<CommerceSeed>::failure(error.reason);
    }
}

// A failed read passes on the reader's message unchanged. Invalid JSON and seed errors get the
// file name in front.
Expected<CommerceSeed> loadCommerceSeed(const std::filesystem::path& file) {
    auto content = readWholeFile(file, kMaxCommerceSeedBytes);
    if (!content) return Expected<CommerceSeed>::failure(content.error());
    json document = parseJsonSafely(content.value());
    if (document.is_discarded()) {
        return Expected<CommerceSeed>::failure(file.string() + ": not valid JSON");
    }
    auto seed = parseCommerceSeed(document);
    if (!seed) return Expected<CommerceSeed>::failure(file.string() + ": " + seed.error());
    return seed;
}

}  // namespace gateway
