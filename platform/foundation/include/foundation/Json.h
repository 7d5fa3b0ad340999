#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"

namespace foundation {

// Reading gateway answers without trusting them. Every reader takes the containing value and a
// key and answers "none" (std::nullopt or nullptr) when the container is not an object, the key
// is missing, the value is null or it is of another kind. None of them throws.
class Json {
public:
    // The deepest nesting of lists and objects a text may have. Answers, settings and layouts
    // nest a handful deep; copying, comparing and writing out a value recurse once per level,
    // so a deeper text is refused before it becomes a value that could exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Parses any JSON text (a bare number or text is allowed at the top). Never throws: a text
    // that is not JSON, nests deeper than kMaxDepth, gives a key twice in one object (which of
    // the two would count is anyone's guess) or holds a number beyond a double answers an Error
    // whose line is the line of the fault and whose reason says what kind of fault it is and
    // where (line, column, byte), never what the text held there: answers carry secrets.
    static Result<nlohmann::json> parse(std::string_view text);
    // The same, keeping the order of each object's keys (layout files).
    static Result<nlohmann::ordered_json> parseOrdered(std::string_view text);

    // Compact JSON text in UTF-8; an Error when a text inside is not valid UTF-8.
    static Result<std::string> serialize(const nlohmann::json& value);

    // The value under `key` whatever its kind, none when missing or null. Pointers stay valid while
    // the container is unchanged; the mutable form lets a screen edit an answer in place.
    static const nlohmann::json* member(const nlohmann::json& object, std::string_view key);
    static nlohmann::json* member(nlohmann::json& object, std::string_view key);

    // A JSON text only (a number is not a text).
    static std::optional<std::string> text(const nlohmann::json& object, std::string_view key);

    // A number, or a text holding a plain decimal ("12", "-0.5", "199.00"; no blanks, signs
    // other than a leading minus, or exponents).
    static std::optional<double> amount(const nlohmann::json& object, std::string_view key);
    static std::optional<double> amount(const nlohmann::json& value);

    // The same amount in whole cents, worked out from the decimal digits so that no binary
    // fraction creeps in ("0.29" is 29). Digits past the cent round half away from zero. None
    // when it would not fit.
    static std::optional<int64_t> amountCents(const nlohmann::json& object, std::string_view key);
    static std::optional<int64_t> amountCents(const nlohmann::json& value);

    // A whole number: an integer, a floating-point number without fraction, or a text of
    // digits with an optional leading minus. None when it does not fit in 64 bits.
    static std::optional<int64_t> integer(const nlohmann::json& object, std::string_view key);
    static std::optional<int64_t> integer(const nlohmann::json& value);

    static const nlohmann::json* list(const nlohmann::json& object, std::string_view key);
    static nlohmann::json* list(nlohmann::json& object, std::string_view key);
    static const nlohmann::json* object(const nlohmann::json& object, std::string_view key);
    static nlohmann::json* object(nlohmann::json& object, std::string_view key);

    // What a label shows for a value: texts as they are, whole numbers without decimals, other
    // numbers in their shortest exact form without exponent ("0.1", "12.5"), booleans "1" or
    // "0", and "" for null, missing, lists and objects.
    static std::string labelText(const nlohmann::json& value);
    static std::string labelText(const nlohmann::json& object, std::string_view key);
};

}  // namespace foundation
