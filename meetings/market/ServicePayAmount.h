#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules of the vendor pay-amount field: what may be typed into it, what the pay button says
// of its text, and the amount it names, read exactly in cents (never through a binary fraction).
namespace ServicePayAmount {

// Typing or pasting `inserted`: only digits and the point; deleting (nothing inserted) always.
bool acceptsInput(const std::string& inserted);

enum class Check { Accepted, SeveralPoints, Empty, LeadingPoint };
// The pay button's checks, in their order.
Check check(const std::string& text);
// The alert of a refused text; empty for an accepted one.
std::string message(Check result);

// The amount of an accepted text in cents: digits with at most two of them after the point.
// None for any other text, for more than two places, and for amounts past what cents can hold.
std::optional<int64_t> cents(const std::string& text);

}  // namespace ServicePayAmount
