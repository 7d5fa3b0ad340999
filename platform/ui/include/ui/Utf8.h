#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// UTF-8 texts counted in characters (code points), as a member sees them. Malformed bytes
// count as one character each, so nothing is ever lost or read past the end.
class Utf8 {
public:
    static size_t length(std::string_view text);
    // The length of `text` + `addition`, given `textLength` == length(text), in time that grows
    // with the addition only: a text grown one key press at a time stays linear.
    static size_t lengthAfterAppending(std::string_view text, size_t textLength,
                                       std::string_view addition);
    // Byte offset where the last character starts (0 for an empty text), found from the end.
    static size_t lastCharacterStart(std::string_view text);
    static std::vector<std::string_view> characters(std::string_view text);
    static char32_t decode(std::string_view character);
    // Byte offset of the character at `index` (text size when past the end).
    static size_t byteOffset(std::string_view text, size_t index);
    // The characters [from, from + count), clamped to the text.
    static std::string substring(std::string_view text, size_t from, size_t count);
    // Characters a CJK font draws a full em wide (ideographs, kana, hangul, full-width forms).
    static bool isWide(char32_t c);
};

}  // namespace ui
