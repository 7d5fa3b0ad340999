/*
 * Reads fields of an order record as text for display or for passing on, relying on
 * foundation::Json to deal with missing or odd values. The period helpers slice the lease times by
 * character position.
 */
#include "orders/lists/MemberOrderRecord.h"

#include "core/util/MoneyFormat.h"
#include "core/util/ValueText.h"
#include "foundation/Json.h"
#include "ui/Utf8.h"

namespace MemberOrderRecord {

std::string text(const nlohmann::json& record, std::string_view key) {
    return foundation::Json::labelText(record, key);
}

std::optional<std::string> identifier(const nlohmann::json& record, std::string_view key) {
    return foundation::Json::text(record, key);
}

bool isCancellable(const nlohmann::json& record) {
    // A missing or non-text "is_cancel" never equals "Y", so such an order is not cancellable.
    return foundation::Json::text(record, "is_cancel") == "Y";
}

namespace {

// The characters [from, from + count) of a time, as far as it has them.
std::string slice(const std::string& time, size_t from, size_t count) {
    // Positions and counts are in UTF-8 characters, not bytes.
    return ui::Utf8::substring(time, from, count);
}

}  // namespace

std::optional<std::string> siteName(const nlohmann::json& record) {
    auto name = foundation::Json::text(record, "order_name");
    if (!name) return std::nullopt;
    auto dot = name->find('.');
    // "Tower A.Room 3" gives "Tower A", and a name that starts with "." gives "".
    if (dot == std::string::npos) return std::nullopt;
    return name->substr(0, dot);
}

std::string listPeriod(const nlohmann::json& record, bool withTimes) {
    std::string start = text(record, "lease_start_time");
    std::string end = text(record, "lease_end_time");
    // Takes characters 0 to 3, 5 to 6 and 8 to 9 as year, month and day, and the times below take
    // characters 11 to 15, whatever sits between those positions.
    auto day = [](const std::string& time) {
        return ValueText::format("%@/%@/%@",
                                 {slice(time, 0, 4), slice(time, 5, 2), slice(time, 8, 2)});
    };
    if (!withTimes) return day(start) + "-" + day(end);
    return day(start) + "/" + slice(start, 11, 5) + "-" + day(end) + "/" + slice(end, 11, 5);
}

std::string listAmount(const nlohmann::json& record) {
    return "￥" + text(record, "order_amount");
}

std::string yuanTwoPlaces(const nlohmann::json& record, std::string_view key) {
    return "￥" + MoneyFormat::twoPlaces(foundation::Json::amountCents(record, key).value_or(0));
}

std::string installmentInfo(const nlohmann::json& record) {
    return foundation::Json::text(record, "installment_info").value_or("");
}

}  // namespace MemberOrderRecord
