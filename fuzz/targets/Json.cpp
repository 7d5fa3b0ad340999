// foundation::Json: the parse every answer, code and file goes through, and the field readers
// the screens take values out of answers with.
#include <charconv>
#include <cmath>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "foundation/Json.h"

namespace {

using foundation::Json;
using nlohmann::json;

// Counts nesting levels: a scalar is 0, and an array or object is one more than its deepest child,
// so [[1]] gives 2 and an empty {} gives 1. The recursion goes as deep as the value nests.
int depthOf(const json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value) deepest = std::max(deepest, depthOf(child));
        return deepest + 1;
    }
    return 0;
}

// What the readers answer for one value must agree with each other and with the value.
void checkReaders(const json& value) {
    // All four readers run on the same value, so the checks below can test them against each other
    // and against the value's own type.
    auto amount = Json::amount(value);
    auto cents = Json::amountCents(value);
    auto whole = Json::integer(value);
    std::string label = Json::labelText(value);

    if (amount) fuzz::check(std::isfinite(*amount), "an amount is a finite number");
    if (cents) {
        fuzz::check(amount.has_value(), "whatever has cents is an amount");
        // Cents are the amount times 100, rounded. The allowed gap is 1 cent, or 1e-13 of the
        // amount when that is larger. For example, 12.345 gives 1234.5 and cents of 1234 or 1235
        // (off by 0.5), while an amount of 1e14 may be off by 10.
        double off = std::abs(*amount * 100 - static_cast<double>(*cents));
        fuzz::check(off <= std::max(1.0, std::abs(*amount) * 1e-13),
                    "the cents are the amount's, rounded to the cent");
    }
    // Below 1e15 the amount must also give cents; larger amounts may give none.
    if (amount && std::abs(*amount) < 1e15) {
        fuzz::check(cents.has_value(), "an amount of ordinary size has cents");
    }
    if (whole && value.is_string()) {
        fuzz::check(label == value.get<std::string>(), "a digit text shows as it is");
    }
    if (whole && value.is_number_integer()) {
        fuzz::check(label == std::to_string(*whole), "a whole number shows without decimals");
    }
    // from_chars must read the whole label back to exactly the same double, and the label may not
    // use an exponent, so a float of 1e20 has to be shown with all of its digits.
    if (value.is_number_float()) {
        double number = value.get<double>();
        double shown = 0;
        auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), shown);
        fuzz::check(error == std::errc() && end == label.data() + label.size() && shown == number,
                    "a number's label reads back as the same number");
        fuzz::check(label.find_first_of("eE") == std::string::npos, "a label has no exponent");
    }
    if (value.is_structured() || value.is_null()) {
        fuzz::check(label.empty(), "lists, objects and null show as nothing");
    }
}

// Each reader taken by key must give what the same reader gives on the member's value. A member
// holding null counts as absent for Json::member.
void checkFields(const json& object) {
    for (const auto& [key, value] : object.items()) {
        const json* member = Json::member(object, key);
        fuzz::check((member != nullptr) == !value.is_null(), "a member is there unless null");
        fuzz::check(Json::text(object, key).has_value() == value.is_string(),
                    "a text is read only from a text");
        fuzz::check((Json::list(object, key) != nullptr) == value.is_array(), "lists");
        fuzz::check((Json::object(object, key) != nullptr) == value.is_object(), "objects");
        fuzz::check(Json::amount(object, key) == Json::amount(value), "amount by key");
        fuzz::check(Json::amountCents(object, key) == Json::amountCents(value), "cents by key");
        fuzz::check(Json::integer(object, key) == Json::integer(value), "integer by key");
        fuzz::check(Json::labelText(object, key) == Json::labelText(value), "label by key");
    }
}

// Walks every value depth first, checking the readers on each value and the keyed readers on each
// object.
void visit(const json& value) {
    checkReaders(value);
    if (value.is_object()) checkFields(value);
    if (value.is_structured()) {
        for (const auto& child : value) visit(child);
    }
}

}  // namespace

QUORIN_FUZZ_TARGET(Json) {
    auto parsed = Json::parse(input);
    auto ordered = Json::parseOrdered(input);
    // The ordered parse must accept and refuse the same texts, and give the same reason when it
    // refuses.
    fuzz::check(parsed.ok() == ordered.ok(), "both parses take the same texts");
    if (!parsed) {
        const auto& error = parsed.error();
        fuzz::check(!error.reason.empty(), "an error says what went wrong");
        fuzz::check(error.reason == ordered.error().reason, "both parses say the same");
        fuzz::checkNamesNothingOf(error.reason, "an error never quotes the text");
        fuzz::check(error.line >= 0 && error.line <= 1 + static_cast<int>(std::count(
                                                             input.begin(), input.end(), '\n')),
                    "an error's line is a line of the text");
        return;
    }
    const json& value = parsed.value();
    fuzz::check(depthOf(value) <= Json::kMaxDepth, "no value nests deeper than the limit");
    visit(value);

    // Round trip: writing the value and parsing it again must give an equal value.
    auto text = Json::serialize(value);
    fuzz::check(text.ok(), "whatever was parsed can be written");
    auto again = Json::parse(*text);
    fuzz::check(again.ok() && *again == value, "a written value reads back the same");
    // The ordered value, once converted, written and parsed again, must equal the unordered parse,
    // so only key order may differ between the two.
    auto orderedText = Json::serialize(json(ordered.value()));
    fuzz::check(orderedText.ok() && Json::parse(*orderedText).value() == value,
                "the ordered parse holds the same value");
}
