#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// How amounts are written. Amounts come from the gateway as decimal texts or numbers and are
// never put through single precision: what is shown keeps every digit that was sent.
namespace MoneyFormat {

// The amount without trailing zeros, as "%g" shows short amounts, but never rounded to six
// digits: "2500.00" gives "2500", "1999.50" "1999.5", "12345.67" "12345.67", "131072.01"
// "131072.01". None when the value is no amount (Json::amount).
std::optional<std::string> shortest(const nlohmann::json& value);

// Whole cents with two places, as "%.2f" writes an amount: 123400 gives "1234.00", -5 "-0.05".
std::string twoPlaces(int64_t cents);

}  // namespace MoneyFormat
