#include "ui/Utf8.h"

namespace ui {

namespace {

// Length of the character starting at `i`: the sequence its lead byte announces when the
// continuation bytes are there, else one byte.
size_t characterLength(std::string_view text, size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The last byte among the last `within` that is no continuation, or the text's size when there
// is none. Such a byte always starts a character: whatever comes before it is counted the same
// however the text goes on.
size_t lastLeadWithin(std::string_view text, size_t within) {
    size_t lowest = text.size() > within ? text.size() - within : 0;
    for (size_t i = text.size(); i > lowest; --i) {
        if (!isContinuation(text[i - 1])) return i - 1;
    }
    return text.size();
}

}  // namespace

std::vector<std::string_view> Utf8::characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = characterLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += characterLength(text, i)) ++count;
    return count;
}

size_t Utf8::lengthAfterAppending(std::string_view text, size_t textLength,
                                  std::string_view addition) {
    // Appended bytes can only complete a character whose lead is among the last three (a
    // character is at most four bytes long).
    size_t from = lastLeadWithin(text, 3);
    std::string tail(text.substr(from));
    size_t before = length(tail);
    tail += addition;
    return textLength - before + length(tail);
}

size_t Utf8::lastCharacterStart(std::string_view text) {
    if (text.empty()) return 0;
    size_t from = lastLeadWithin(text, 4);
    // Either the character starting there reaches the end, or the last byte is a stray
    // continuation standing for itself.
    if (from < text.size() && from + characterLength(text, from) == text.size()) return from;
    return text.size() - 1;
}

char32_t Utf8::decode(std::string_view c) {
    if (c.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
    switch (c.size()) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                   (b(3) & 0x3F);
        default:
            return b(0);
    }
}

size_t Utf8::byteOffset(std::string_view text, size_t index) {
    size_t i = 0;
    for (size_t k = 0; k < index && i < text.size(); ++k) i += characterLength(text, i);
    return i;
}

std::string Utf8::substring(std::string_view text, size_t from, size_t count) {
    size_t begin = byteOffset(text, from);
    size_t end = begin + byteOffset(text.substr(begin), count);
    return std::string(text.substr(begin, end - begin));
}

bool Utf8::isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||    // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) ||    // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||    // kana, CJK symbols
           (c >= 0x3400 && c <= 0x4DBF) ||    // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||    // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||    // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||    // full-width signs (￥)
           (c >= 0x1F300 && c <= 0x1FAFF) ||  // pictographs
           (c >= 0x20000 && c <= 0x3FFFD);    // CJK extensions B and later
}

}  // namespace ui
