/*
 * Reads and checks the order form a member submits, then prices it. readOrderRequest validates the
 * category, the plan and the ids, the stay or meeting window, and the booker against the world's
 * code tables, and fills an OrderRequest. priceOrder turns that request into quotes and a payment
 * plan and refuses plans the lease does not allow; it relies on readOrderRequest having given a
 * meeting exactly one id. Both return an error code on failure and nothing on success.
 */
#include "OrderRequest.h"

#include <algorithm>
#include <regex>

#include "AuthServices.h"
#include "FieldReader.h"

namespace gateway {

namespace {

constexpr std::size_t kMaxNameBytes = 96;
constexpr std::size_t kMaxNumberBytes = 32;
constexpr std::size_t kMaxEmailBytes = 128;
constexpr const char* kBusinessLicence = "BUSINESS_LICENSE";

// A kind with no table rejects every code.
bool inTable(const World& world, const char* kind, const std::string& code) {
    const auto* table = world.codeTable(kind);
    return table != nullptr && std::any_of(table->begin(), table->end(),
                                           [&](const CodeRow& row) { return row.code == code; });
}

// "2026-03-11 10:00" -> the day and the minute of the day.
bool readMoment(const std::string& text, CivilDate& day, int& minute) {
    // The text must be exactly "yyyy-MM-dd HH:mm": sixteen characters with a space at index 10
    // between the date and the clock time.
    if (text.size() != 16 || text[10] != ' ') return false;
    auto date = CivilDate::parse(std::string_view(text).substr(0, 10));
    auto time = parseClockTime(std::string_view(text).substr(11));
    if (!date || !time) return false;
    day = *date;
    minute = *time;
    return true;
}

bool readStay(FieldReader& fields, OrderRequest& request) {
    auto checkin = fields.text("checkin_date");
    auto checkout = fields.text("checkout_date");
    if (!checkin || !checkout) return false;
    // Desks and offices take plain dates; whether checkout comes after checkin is not checked
    // here.
    if (!request.meeting) {
        auto first = CivilDate::parse(*checkin);
        auto last = CivilDate::parse(*checkout);
        if (!first || !last) return false;
        request.checkin = *first;
        request.checkout = *last;
        return true;
    }
    CivilDate endDay;
    int endMinute = 0;
    // A meeting must start and end on the same day.
    if (!readMoment(*checkin, request.day, request.startMinute) ||
        !readMoment(*checkout, endDay, endMinute) || endDay != request.day) {
        return false;
    }
    int length = endMinute - request.startMinute;
    // Whole hours only: 10:00 to 12:00 gives 2 hours, while 10:00 to 12:30 (150 minutes) and 10:00
    // to 10:30 are refused.
    if (length < 60 || length % 60 != 0) return false;
    request.hours = length / 60;
    return true;
}

bool readBooker(FieldReader& fields, const World& world, Booker& booker) {
    auto customer = fields.filledText("customer");
    auto type = fields.filledText("identity_type");
    auto number = fields.filledText("identity_no");
    auto contacts = fields.optionalText("company_contacts");
    auto phone = fields.filledText("phone");
    auto email = fields.filledText("email");
    auto invoice = fields.flag("invoice");
    auto invoiceType = fields.optionalText("invoice_type");
    // Every field is read before ok() is asked, so one call reports on all of them.
    if (!fields.ok()) return false;
    static const std::regex emailPattern(R"(^[a-zA-Z0-9_\-]+@[a-zA-Z0-9_\-]+\.[a-zA-Z0-9_\-.]+$)");
    if (customer->size() > kMaxNameBytes || number->size() > kMaxNumberBytes ||
        email->size() > kMaxEmailBytes || !AuthServices::isPhoneNumber(*phone) ||
        !std::regex_match(*email, emailPattern) || !inTable(world, "IDENTITY_TYPE", *type)) {
        return false;
    }
    // Contacts that are still filled after trimming make the booker a company.
    booker.contacts = trimmed(contacts.value_or(""));
    booker.company = !booker.contacts.empty();
    // A company proves itself with its business licence, a person with a personal document.
    if (booker.company != (*type == kBusinessLicence) || booker.contacts.size() > kMaxNameBytes) {
        return false;
    }
    booker.customer = *customer;
    booker.identityType = *type;
    booker.identityNo = *number;
    booker.phone = *phone;
    booker.email = *email;
    booker.invoice = *invoice;
    // The invoice type is kept only when an invoice is asked for, and then it must be a code in
    // the invoice type table; without an invoice it is cleared.
    booker.invoiceType = *invoice ? trimmed(invoiceType.value_or("")) : "";
    return !booker.invoice || inTable(world, "INVOICE_TYPE", booker.invoiceType);
}

}  // namespace

std::string codeText(const World& world, const char* kind, const std::string& code) {
    if (const auto* table = world.codeTable(kind)) {
        for (const CodeRow& row : *table) {
            // The first row with the code gives its desc; an unknown kind or code gives the code
            // back unchanged.
            if (row.code == code) return row.desc;
        }
    }
    return code;
}

std::optional<ErrorCode> readOrderRequest(const nlohmann::json& body, const World& world,
                                          OrderRequest& request) {
    FieldReader fields(body);
    auto category = fields.filledText("order_category");
    auto temp = fields.flag("temp");
    auto ids = fields.filledText("workbench_id");
    auto plan = fields.filledText("payment_period_type");
    if (!fields.ok()) return ErrorCode::BadField;
    if (*category != "HOUSE_OR_STATION" && *category != "MEETING_ROOM") return ErrorCode::BadField;
    if (*plan != "ALL" && *plan != "INSTALLMENT") return ErrorCode::BadField;
    // The request is reset only after the four leading fields pass.
    request = {};
    request.meeting = *category == "MEETING_ROOM";
    request.byDay = *temp;
    request.instalments = *plan == "INSTALLMENT";
    auto split = splitIds(*ids);
    // A meeting books exactly one room, so its id list must hold one id.
    if (!split || (request.meeting && split->size() != 1)) return ErrorCode::BadField;
    request.ids = *split;
    if (fields.present("payment_period_number")) {
        auto periods = fields.text("payment_period_number");
        // One or two digits only, so std::stoi cannot fail: "3" gives 3, and "00" gives 0, which
        // priceOrder then refuses in every case.
        bool digits = periods && !periods->empty() && periods->size() <= 2 &&
                      periods->find_first_not_of("0123456789") == std::string::npos;
        if (!digits) return ErrorCode::BadField;
        request.periods = std::stoi(*periods);
    }
    // Stay and booker are read only after the earlier checks pass.
    if (!readStay(fields, request) || !readBooker(fields, world, request.booker)) {
        return ErrorCode::BadField;
    }
    return std::nullopt;
}

std::optional<ErrorCode> priceOrder(const World& world, const OrderRequest& request,
                                    PricedOrder& priced) {
    priced = {};
    if (request.meeting) {
        // A meeting is paid at once: no instalments, and a period count of 1 or none.
        if (request.instalments || request.periods.value_or(1) != 1) return ErrorCode::BadField;
        if (auto error = quoteRoom(world, request.ids.front(), request.day, request.startMinute,
                                   request.hours, priced.room)) {
            return error;
        }
        priced.site = priced.room.site;
        // The plan is one payment of the room's pay amount.
        priced.plan = {priced.room.payAmount};
        return std::nullopt;
    }
    if (auto error = quoteWorkplaces(world, request.ids, request.checkin, request.checkout,
                                     request.byDay, priced.workplaces)) {
        return error;
    }
    const WorkplaceQuote& quote = priced.workplaces;
    priced.site = quote.site;
    if (request.instalments) {
        int months = quote.lease.count;
        // Example: a monthly lease of 3 months accepts periods of 3 or none but not 2, and a daily
        // lease or a lease of one month never pays by instalments.
        if (quote.lease.byDay || months < 2 || request.periods.value_or(months) != months) {
            return ErrorCode::BadField;
        }
        priced.plan = instalmentPlan(quote.rent, quote.deposit, months);
    } else {
        if (request.periods.value_or(1) != 1) return ErrorCode::BadField;
        // Paid in full: one payment of all the rent and deposits.
        priced.plan = {quote.rent + quote.deposit};
    }
    return std::nullopt;
}

}  // namespace gateway
