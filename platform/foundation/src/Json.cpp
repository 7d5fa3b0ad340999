/*
 * Reads loosely typed values out of nlohmann::json documents. Member lookups treat a missing key,
 * a null and a non-object alike as absent, and the typed getters accept either a number or its
 * text. Money is turned into whole cents through plain decimal text: a double is first written out
 * in fixed notation and then read digit by digit, rounding up from a third decimal of 5. Failures
 * come back as nullopt or nullptr, except in serialize, which turns a dump failure into an Error.
 */
#include "foundation/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace foundation {

namespace {

using nlohmann::json;

// Shortest text that reads back as `value`, in plain decimal notation.
std::string fixedText(double value) {
    // to_chars would write "-0", so labelText shows no sign on a zero.
    if (value == 0) return "0";  // also for -0
    // The largest finite double needs 309 digits and a sign in fixed notation, which fits.
    char buffer[512];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // An empty result is later refused by isPlainDecimal.
    if (error != std::errc()) return {};
    return std::string(buffer, end);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-"? digits ("." digits)?
bool isPlainDecimal(std::string_view text) {
    // No exponent, '+', space or lone '.': "-12.50" and "007" pass, while "1e5", "12." and ".5"
    // fail.
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    size_t fraction = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i > fraction && i == text.size();
}

std::optional<int64_t> centsOfDecimal(std::string_view text) {
    if (!isPlainDecimal(text)) return std::nullopt;
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    auto dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);

    // Leaves room to multiply by 100 and add up to 99 cents plus a rounding cent without passing
    // int64_t's maximum.
    constexpr int64_t kMaxWhole = (std::numeric_limits<int64_t>::max() - 100) / 100;
    int64_t units = 0;
    for (char c : whole) {
        // Holds units * 10 + digit within kMaxWhole before the step is taken.
        if (units > (kMaxWhole - (c - '0')) / 10) return std::nullopt;
        units = units * 10 + (c - '0');
    }
    int64_t cents = units * 100;
    // "12.345" gives 1200 + 30 + 4 + 1 = 1235; "-0.005" gives -1. Digits past the third are
    // ignored, so "0.0049" gives 0, and rounding acts on the magnitude before the sign is applied.
    if (fraction.size() > 0) cents += (fraction[0] - '0') * 10;
    if (fraction.size() > 1) cents += fraction[1] - '0';
    if (fraction.size() > 2 && fraction[2] >= '5') cents += 1;
    return negative ? -cents : cents;
}

}  // namespace

Result<std::string> Json::serialize(const json& value) {
    try {
        return value.dump();
    } catch (const json::type_error&) {
        // Deliberately swallowed: only invalid UTF-8 makes dump throw.
        return Error{.file = {}, .line = 0, .reason = "a text is not valid UTF-8"};
    }
}

// A key that is present but null reads as absent to every getter built on this.
const json* Json::member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

json* Json::member(json& object, std::string_view key) {
    // Shares the const lookup; the result points into the caller's non-const object.
    return const_cast<json*>(member(static_cast<const json&>(object), key));
}

std::optional<std::string> Json::text(const json& object, std::string_view key) {
    auto value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> Json::amount(const json& value) {
    // An integer value converts to double, which rounds beyond 2^53; infinity and NaN are refused.
    if (value.is_number()) {
        double number = value.get<double>();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    // Checked first, since from_chars alone would accept "1e5" or "inf".
    if (!isPlainDecimal(text)) return std::nullopt;
    double result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return result;
}

std::optional<double> Json::amount(const json& object, std::string_view key) {
    auto value = member(object, key);
    return value ? amount(*value) : std::nullopt;
}

std::optional<int64_t> Json::amountCents(const json& value) {
    // Keeps units * 100 within int64_t; the negative bound mirrors the positive one.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 100;
    if (value.is_number_unsigned()) {
        auto units = value.get<uint64_t>();
        if (units > static_cast<uint64_t>(kLimit)) return std::nullopt;
        return static_cast<int64_t>(units) * 100;
    }
    if (value.is_number_integer()) {
        auto units = value.get<int64_t>();
        if (units > kLimit || units < -kLimit) return std::nullopt;
        return units * 100;
    }
    // Goes through the shortest text rather than multiplying: 1.005 reads as "1.005" and becomes
    // 101 cents, while 1.005 * 100 is 100.49999999999999.
    if (value.is_number_float()) return centsOfDecimal(fixedText(value.get<double>()));
    if (value.is_string()) return centsOfDecimal(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int64_t> Json::amountCents(const json& object, std::string_view key) {
    auto value = member(object, key);
    return value ? amountCents(*value) : std::nullopt;
}

std::optional<int64_t> Json::integer(const json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    // Accepted only when whole: 3.0 gives 3, and 3.5 gives nullopt.
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2^63 is the first double beyond int64_t.
        if (std::trunc(number) != number || number < -9223372036854775808.0 ||
            number >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    int64_t number = 0;
    // A leading '-' is accepted, but not '+' or spaces; "12abc" fails the end check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<int64_t> Json::integer(const json& object, std::string_view key) {
    auto value = member(object, key);
    return value ? integer(*value) : std::nullopt;
}

const json* Json::list(const json& object, std::string_view key) {
    auto value = member(object, key);
    // A member of another type counts as absent, the same as a missing one.
    return value && value->is_array() ? value : nullptr;
}

json* Json::list(json& object, std::string_view key) {
    return const_cast<json*>(list(static_cast<const json&>(object), key));
}

const json* Json::object(const json& object, std::string_view key) {
    auto value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

json* Json::object(json& object, std::string_view key) {
    return const_cast<json*>(Json::object(static_cast<const json&>(object), key));
}

// A value that is an integer prints without a decimal point, and a float prints in fixed notation
// (1e20 as "100000000000000000000"). A boolean gives "1" or "0"; null, arrays and objects give an
// empty string, the same as a missing key gives in the keyed overload.
std::string Json::labelText(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case json::value_t::number_float:
            return fixedText(value.get<double>());
        case json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        default:
            return {};
    }
}

std::string Json::labelText(const json& object, std::string_view key) {
    auto value = member(object, key);
    return value ? labelText(*value) : std::string();
}

}  // namespace foundation
