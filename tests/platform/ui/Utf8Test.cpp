#include <gtest/gtest.h>

#include "ui/Utf8.h"

using namespace ui;

namespace {

// Texts that end in every way a key press can leave them: whole characters of each length,
// a character cut short, stray continuation bytes and lead bytes that never complete.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "你",
    "a你",
    "😀",
    "\xE4",
    "\xE4\xBD",
    "a\xE4\xBD",
    "\xF0\x9F",
    "\xF0\x9F\x98",
    "\x80",
    "a\x80\x80",
    "你\xBD",
    "😀\x80",
    "\xC3\xA9\xA9",
    "\xFF",
    "\xE4\xBD\xA0\xA0\xA0\xA0",
};

const std::vector<std::string> kAdditions = {
    "", "b", "你", "\xA0", "\xBD\xA0", "\x98\x80", "\x80", "\xA0z", "\xE5\xA5\xBD",
};

}  // namespace

TEST(Utf8, AppendingCountsAsCountingTheWholeText) {
    for (const auto& text : kTexts) {
        for (const auto& addition : kAdditions) {
            SCOPED_TRACE(testing::PrintToString(text) + " + " + testing::PrintToString(addition));
            EXPECT_EQ(Utf8::lengthAfterAppending(text, Utf8::length(text), addition),
                      Utf8::length(text + addition));
        }
    }
}

TEST(Utf8, TheLastCharacterIsFoundFromTheEnd) {
    for (const auto& text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        auto characters = Utf8::characters(text);
        size_t expected = characters.empty() ? 0 : text.size() - characters.back().size();
        EXPECT_EQ(Utf8::lastCharacterStart(text), expected);
    }
}
