#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// One of the member's orders as the gateway describes it (an order-list row or the order
// detail's answer). The client only reads it; every reader here takes whatever arrived (a
// missing key, null or another kind included) and answers the empty or "no" value, so a screen
// never has to check.
namespace MemberOrderRecord {

// Order status codes the client itself uses.
inline constexpr const char* kUnfinished = "UNREADY";
inline constexpr const char* kFinished = "READY";
inline constexpr const char* kWaitForPay = "WAIT_FOR_PAY";
inline constexpr const char* kElse = "ELSE";
inline constexpr const char* kCancelled = "CANCEL";

// The value shown as "%@": texts as they are, numbers in their shortest form, else "".
std::string text(const nlohmann::json& record, std::string_view key);
// The value when it is a text (identifiers handed on and sent); none otherwise.
std::optional<std::string> identifier(const nlohmann::json& record, std::string_view key);

// "is_cancel" is exactly "Y".
bool isCancellable(const nlohmann::json& record);

// The site name: the part of "order_name" before its first "."; none without a ".".
std::optional<std::string> siteName(const nlohmann::json& record);

// The lease period of a list row: "yyyy/MM/dd-yyyy/MM/dd", or with the hour and minute of both
// ends ("yyyy/MM/dd/HH:mm-yyyy/MM/dd/HH:mm") for a meeting room. A time shorter than what is
// read gives only the characters it has.
std::string listPeriod(const nlohmann::json& record, bool withTimes);

// "￥" and "order_amount" as the gateway sent it (a list row).
std::string listAmount(const nlohmann::json& record);
// "￥" and the amount under `key` to the cent ("￥12345678.90"); "￥0.00" when it is no amount.
std::string yuanTwoPlaces(const nlohmann::json& record, std::string_view key);

// "installment_info" when it is a text that is not empty; else "".
std::string installmentInfo(const nlohmann::json& record);

}  // namespace MemberOrderRecord
