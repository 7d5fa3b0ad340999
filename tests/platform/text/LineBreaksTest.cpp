/*
 * Checks text::LineBreaks on UTF-8 strings: where lines may break under Unicode's rules, where
 * user-perceived characters start, and that invalid bytes still yield offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/LineBreaks.h"

using text::LineBreaks;

// Offsets are bytes: an ideograph or a full-width mark is three.
TEST(LineBreaks, OpportunitiesFollowUnicodesRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> expected;
    };
    // In "好，好。好" each character is three bytes, so the breaks after the comma and after the full
    // stop fall at 6 and 12. In "desk  room" the break comes after both blanks, at 6.
    const std::vector<Case> cases = {
        {"between ideographs, never before a comma or a full stop", "好，好。好", {6, 12}},
        {"never after an opening bracket", "看（图）", {3}},
        {"after the blanks that follow a word", "desk  room", {6}},
        {"nowhere inside a number", "12.5%", {}},
        {"nothing in an empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineBreaks::opportunities(c.text), c.expected);
    }
}

TEST(LineBreaks, CharacterBoundariesKeepALetterWithItsAccent) {
    EXPECT_EQ(LineBreaks::characterBoundaries("ab"), (std::vector<size_t>{1}));
    // "e" and a combining acute accent (two bytes), then "x".
    EXPECT_EQ(LineBreaks::characterBoundaries("e\xcc\x81x"), (std::vector<size_t>{3}));
}

TEST(LineBreaks, MalformedBytesCountAsLettersAndKeepTheirOffsets) {
    // a, b and the invalid byte take one byte each, so the break after the space falls at 4. An
    // embedded zero byte also counts as a character.
    EXPECT_EQ(LineBreaks::opportunities("ab\xff cd"), (std::vector<size_t>{4}));
    EXPECT_EQ(LineBreaks::characterBoundaries(std::string("a\0b", 3)), (std::vector<size_t>{1, 2}));
}
