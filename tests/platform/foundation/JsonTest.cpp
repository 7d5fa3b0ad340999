/*
 * Tests foundation::Json, a checked reading layer over nlohmann::json. Its readers answer none
 * (nullopt or nullptr) for a missing key, a null, or a value of another kind. It converts
 * integers, amounts and cents from numbers and plain decimal texts, and renders values as label
 * text. parse, parseOrdered and serialize report faults as a Result carrying a line and a reason.
 * Each reader takes either a bare value or an object and a key, and each table test checks both
 * forms. The malformed texts carry a marker that proves error reasons give a position but never
 * quote the input.
 */
#include <gtest/gtest.h>

#include "foundation/Json.h"

using foundation::Json;
using nlohmann::json;

namespace {

// An answer as a careless gateway might send it.
json sampleAnswer() {
    // Holds one member of each kind the readers must tell apart, including numeric texts and a
    // whole number stored as 3.0.
    return json::parse(R"({
        "name": "静安寺店", "empty": "", "nothing": null, "count": 3, "whole": 3.0,
        "half": 3.5, "price": "199.00", "negative": -2, "big": 18446744073709551615,
        "flag": true, "rows": [1, 2], "record": {"a": 1}, "numeric_text": "42"
    })");
}

}  // namespace

// text answers only for strings. An empty string is a value, while numbers, booleans and
// containers are never turned into text.
TEST(JsonTest, ReadersAnswerNoneForMissingNullAndOtherKinds) {
    const json answer = sampleAnswer();
    EXPECT_EQ(Json::text(answer, "name"), "静安寺店");
    EXPECT_EQ(Json::text(answer, "empty"), "");
    for (const char* key : {"missing", "nothing", "count", "flag", "rows", "record"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Json::text(answer, key), std::nullopt);
    }

    // list and object answer only for an array and an object respectively, so each refuses the
    // other kind.
    EXPECT_NE(Json::list(answer, "rows"), nullptr);
    EXPECT_NE(Json::object(answer, "record"), nullptr);
    for (const char* key : {"missing", "nothing", "name", "record"})
        EXPECT_EQ(Json::list(answer, key), nullptr) << key;
    for (const char* key : {"missing", "nothing", "name", "rows"})
        EXPECT_EQ(Json::object(answer, key), nullptr) << key;

    // member treats a null like a missing key, and any other value, here true, is returned.
    EXPECT_EQ(Json::member(answer, "nothing"), nullptr);
    EXPECT_EQ(Json::member(answer, "missing"), nullptr);
    ASSERT_NE(Json::member(answer, "flag"), nullptr);
    EXPECT_EQ(*Json::member(answer, "flag"), true);
}

// A key looked up in a null, array, string or number answers none. labelText answers an empty
// string where the other readers answer none.
TEST(JsonTest, ReadersAnswerNoneWhenTheContainerIsNoObject) {
    for (const json& container : {json(nullptr), json::array({1}), json("text"), json(3)}) {
        SCOPED_TRACE(container.dump());
        EXPECT_EQ(Json::member(container, "a"), nullptr);
        EXPECT_EQ(Json::text(container, "a"), std::nullopt);
        EXPECT_EQ(Json::amount(container, "a"), std::nullopt);
        EXPECT_EQ(Json::integer(container, "a"), std::nullopt);
        EXPECT_EQ(Json::list(container, "a"), nullptr);
        EXPECT_EQ(Json::labelText(container, "a"), "");
    }
}

// On a non-const answer, list and object give pointers into it, so edits through them change the
// answer itself.
TEST(JsonTest, MutableReadersEditTheAnswerInPlace) {
    json answer = sampleAnswer();
    json* rows = Json::list(answer, "rows");
    ASSERT_NE(rows, nullptr);
    rows->push_back(3);
    Json::object(answer, "record")->emplace("b", 2);
    EXPECT_EQ(answer["rows"].size(), 3u);
    EXPECT_EQ(answer["record"]["b"], 2);
}

// A double with no fraction counts as whole. A text must be an optional '-' followed by digits
// only, with no '+', blank, dot or other character. '9223372036854775808' is one past the largest
// int64_t, and the largest uint64_t and 1e19 are beyond it too, so all answer none rather than
// wrap. Booleans are not read as 1 or 0.
TEST(JsonTest, IntegerReadsWholeNumbersAndDigitTexts) {
    const std::pair<json, std::optional<int64_t>> cases[] = {
        {3, 3},
        {-2, -2},
        {3.0, 3},
        {3.5, std::nullopt},
        {"42", 42},
        {"-7", -7},
        {"+7", std::nullopt},
        {" 7", std::nullopt},
        {"7a", std::nullopt},
        {"", std::nullopt},
        {"3.0", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {json::parse("18446744073709551615"), std::nullopt},
        {1e19, std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array(), std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(Json::integer(value), expected);
        EXPECT_EQ(Json::integer(json{{"k", value}}, "k"), expected);
    }
}

// A text amount is an optional '-', then digits, then optionally a dot followed by at least one
// digit. Exponents, leading or trailing dots, blanks, '+' and grouping commas are refused.
TEST(JsonTest, AmountReadsNumbersAndPlainDecimalTexts) {
    const std::pair<json, std::optional<double>> cases[] = {
        {12, 12.0},
        {12.5, 12.5},
        {"199.00", 199.0},
        {"-0.5", -0.5},
        {"0", 0.0},
        // Past float's 24-bit mantissa: a float would answer 16777216.
        {"16777217.01", 16777217.01},
        {"1e3", std::nullopt},
        {"12.", std::nullopt},
        {".5", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+1", std::nullopt},
        {"1,000", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::object(), std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(Json::amount(value), expected);
        EXPECT_EQ(Json::amount(json{{"k", value}}, "k"), expected);
    }
    // A key missing from the object answers none.
    EXPECT_EQ(Json::amount(json::object(), "k"), std::nullopt);
}

// Cents round half away from zero: '0.295' gives 30 and '-1.005' gives -101. The double 1.005 is
// held in binary just below 1.005, yet it still gives 101, so numbers are rounded as their decimal
// digits read and not by multiplying the binary value. 1e300 is out of range and answers none.
TEST(JsonTest, AmountCentsWorksFromTheDecimalDigits) {
    const std::pair<json, std::optional<int64_t>> cases[] = {
        {"19.99", 1999},
        {19.99, 1999},
        // 0.29 * 100 is 28.999999999999996 in binary: truncating it loses a cent.
        {0.29, 29},
        {"0.29", 29},
        {1.15, 115},
        {"100", 10000},
        {100, 10000},
        {"0.5", 50},
        {"0.295", 30},
        {"0.294", 29},
        {"-1.005", -101},
        {1.005, 101},
        {"-0.01", -1},
        {"92233720368547758", std::nullopt},
        {1e300, std::nullopt},
        {"12.", std::nullopt},
        {"1e2", std::nullopt},
        {"", std::nullopt},
        {false, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(Json::amountCents(value), expected);
        EXPECT_EQ(Json::amountCents(json{{"k", value}}, "k"), expected);
    }
    // A large whole number still converts exactly: 922337203685477 becomes 92233720368547700
    // cents.
    EXPECT_EQ(Json::amountCents(json{{"k", 922337203685477}}, "k"), 92233720368547700);
}

// Doubles print in plain decimal with no exponent and no trailing '.0'. So 1e20 spells out 21
// digits, 1e-7 is 0.0000001, and -0.0 prints as 0. Booleans show as 1 and 0, and null, arrays and
// objects show as empty text.
TEST(JsonTest, LabelTextShowsValuesAsALabelWould) {
    const std::pair<json, std::string> cases[] = {
        {"静安寺店", "静安寺店"},
        {"", ""},
        {12, "12"},
        {-3, "-3"},
        {json::parse("18446744073709551615"), "18446744073709551615"},
        {12.0, "12"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {19.99, "19.99"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {-0.0, "0"},
        {true, "1"},
        {false, "0"},
        {nullptr, ""},
        {json::array({1}), ""},
        {json::object(), ""},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(Json::labelText(value), expected);
        EXPECT_EQ(Json::labelText(json{{"k", value}}, "k"), expected);
    }
    EXPECT_EQ(Json::labelText(json::object(), "missing"), "");
}

TEST(JsonTest, ParseNeverThrowsAndNamesTheLineOfTheFault) {
    auto object = Json::parse(R"({"a": [1, 2]})");
    ASSERT_TRUE(object.ok());
    EXPECT_EQ((*object)["a"][1], 2);

    auto bare = Json::parse("42");
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(*bare, 42);

    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"", 1},      {"{\n  \"a\": 1,\n}", 3}, {"{\n\"a\": \"unclosed\n}", 2},
        {"[1, 2", 1}, {"{\"a\": \"\xFF\"}", 1}, {"{} trailing", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = Json::parse(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().line, c.line);
        EXPECT_FALSE(result.error().reason.empty());
        EXPECT_EQ(result.error().reason.find("[json.exception"), std::string::npos);
    }
}

namespace {

// Texts no reader may throw on, nest into a value too deep to copy, or quote in its error. Each
// holds the marker "SECRET" (or stands next to it) where the parser stops.
struct MalformedCase {
    // name is used only in the trace, and line is the error line expected.
    const char* name;
    std::string text;
    int line;
    const char* where;  // the start of the position the reason names
};

// Wraps inside in depth brackets on each side, so nested(2, "1") is "[[1]]".
std::string nested(size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

std::vector<MalformedCase> malformedTexts() {
    using namespace std::string_literals;
    // Most expected positions end in a blank so that, for example, 'column 1 ' cannot match inside
    // 'column 14'.
    return {
        {"a number beyond a double", R"({"pid":1e999,"did":"SECRET"})", 1, "at line 1, column 8"},
        {"a negative number beyond a double", "[\n-1e999, \"SECRET\"]", 2, "at line 2, column 1"},
        {"an answer nested 100000 deep", nested(100000, "\"SECRET\""), 1, "at line 1, column 65 "},
        {"objects nested past the limit",
         [] {
             std::string text;
             // Builds one object more than kMaxDepth allows, each opener five characters long.
             for (int i = 0; i <= Json::kMaxDepth; ++i) text += "{\"k\":";
             return text + "\"SECRET\"" + std::string(Json::kMaxDepth + 1, '}');
         }(),
         1, "at line 1, column 321 "},
        {"a text that is not UTF-8", "{\"a\": \"SECRET\xFF\"}", 1, "at line 1, column 14 "},
        {"a cut UTF-8 sequence", "[\"SECRET\xE4\xB8\"]", 1, "at line 1, column 11 "},
        {"a lone high surrogate", R"(["SECRET\ud800"])", 1, "at line 1, column 15 "},
        {"a lone low surrogate", R"(["SECRET\udc00"])", 1, "at line 1, column 14 "},
        {"a high surrogate before a letter", R"(["SECRET\ud800x"])", 1, "at line 1, column 15 "},
        {"a NUL byte in a text", "[\"SECRET\0\"]"s, 1, "at line 1, column 9 "},
        {"a NUL byte between values", "[1,\0\"SECRET\"]"s, 1, "at line 1, column 4 "},
        {"a key without a value", "{\"SECRET\"}", 1, "at line 1, column 10 "},
        {"a bare word", "SECRET", 1, "at line 1, column 1 "},
        {"text after the value", "{} SECRET", 1, "at line 1, column 4 "},
        {"a repeated key", R"({"SECRET":"N","SECRET":"Y"})", 1, "at line 1, column 15 "},
        {"a key repeated in a nested object",
         "{\"results\": [{\"a\": 1},\n {\"SECRET\": 1, \"b\": 2, \"SECRET\": 3}]}", 2,
         "at line 2, column 24 "},
        {"a key repeated in another spelling", R"({"SECRET":1,"\u0053ECRET":2})", 1,
         "at line 1, column 13 "},
        {"a key repeated at the deepest nesting",
         nested(Json::kMaxDepth - 1, R"({"SECRET":1,"SECRET":2})"), 1, "at line 1, column 76 "},
    };
}

}  // namespace

// result starts as a valid value, so a parse that throws is caught by ASSERT_NO_THROW and one that
// wrongly succeeds fails ok(). The reason must name where the fault is and never include the text,
// meaning neither the marker nor a 'last read' excerpt. parseOrdered must give the very same
// reason.
TEST(JsonTest, ParseRefusesMalformedTextsNamingWhereNeverWhat) {
    for (const auto& c : malformedTexts()) {
        SCOPED_TRACE(c.name);
        foundation::Result<json> result = json();
        ASSERT_NO_THROW(result = Json::parse(c.text));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().line, c.line);
        EXPECT_NE(result.error().reason.find(c.where), std::string::npos) << result.error().reason;
        EXPECT_EQ(result.error().reason.find("SECRET"), std::string::npos) << result.error().reason;
        EXPECT_EQ(result.error().reason.find("last read"), std::string::npos);

        foundation::Result<nlohmann::ordered_json> ordered = nlohmann::ordered_json();
        ASSERT_NO_THROW(ordered = Json::parseOrdered(c.text));
        ASSERT_FALSE(ordered.ok());
        EXPECT_EQ(ordered.error().reason, result.error().reason);
    }
}

TEST(JsonTest, ParseTakesTheDeepestNestingAllowedAndEscapedNul) {
    // Exactly kMaxDepth levels are accepted and round-trip unchanged through dump.
    auto deepest = Json::parse(nested(Json::kMaxDepth, "1"));
    ASSERT_TRUE(deepest.ok()) << deepest.error().reason;
    EXPECT_EQ(deepest->dump(), nested(Json::kMaxDepth, "1"));

    // A NUL written as an escape is a character of the text like any other.
    auto escaped = Json::parse(R"({"did":"D\u000001"})");
    ASSERT_TRUE(escaped.ok());
    // The escape gives a four-byte string holding a real NUL, unlike the raw NUL byte refused
    // among the malformed texts, and such a value still serializes.
    EXPECT_EQ(Json::text(*escaped, "did"), std::string("D\0"
                                                       "01",
                                                       4));
    EXPECT_TRUE(Json::serialize(*escaped).ok());

    // A surrogate pair escape joins into one four-byte UTF-8 character.
    auto pair = Json::parse(R"(["\ud83d\ude00"])");
    ASSERT_TRUE(pair.ok());
    EXPECT_EQ((*pair)[0], "\xF0\x9F\x98\x80");

    // parseOrdered keeps the keys in the order written, where plain json sorts them.
    auto ordered = Json::parseOrdered(R"({"b": 1, "a": 2})");
    ASSERT_TRUE(ordered.ok());
    EXPECT_EQ(ordered->dump(), R"({"b":1,"a":2})");
}

// A key is refused only when its own object has it already.
TEST(JsonTest, ParseTakesAKeyAgainInAnotherObject) {
    // Duplicate checks are per object: 'a' recurs at several depths and in sibling array elements
    // without being refused.
    const char* text =
        R"({"a": {"a": 1}, "b": [{"a": 1, "b": 2}, {"a": 3}], "c": {"a": {"a": 4}}})";
    auto value = Json::parse(text);
    ASSERT_TRUE(value.ok()) << value.error().reason;
    EXPECT_EQ((*value)["b"][1]["a"], 3);
    EXPECT_TRUE(Json::parseOrdered(text).ok());
}

// Keys come out sorted, so 'n' comes before 'name'. A value that is not valid UTF-8 fails as a
// Result.
TEST(JsonTest, SerializeRefusesTextsThatAreNotUtf8) {
    auto good = Json::serialize(json{{"name", "中文"}, {"n", 1}});
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, R"({"n":1,"name":"中文"})");
    EXPECT_FALSE(Json::serialize(json{{"name", "\xC3"}}).ok());
}
