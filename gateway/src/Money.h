#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// An amount in integer cents. Amounts travel as decimal texts with two places ("1800.00"), so
// every sum is exact and never passes through floating point.
using Cents = std::int64_t;

namespace money {

// "1800", "1800.5" and "1800.50" read as 180050 cents; a sign, a third decimal place or any
// other character gives none.
std::optional<Cents> parse(std::string_view text);

// Two places, a minus sign for negative amounts: 180050 -> "1800.50".
std::string format(Cents amount);

// amount * numerator / denominator rounded half away from zero; denominator > 0.
Cents scale(Cents amount, std::int64_t numerator, std::int64_t denominator);

}  // namespace money
}  // namespace gateway
