/*
 * Checks passwords and ID-card numbers character by character with ASCII-only digit and letter
 * tests, and returns the version text fixed at build time in QUORIN_VERSION.
 */
#include "core/util/Utils.h"

#include <algorithm>

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

namespace Utils {

bool checkPassword(const std::string& text) {
    if (text.size() < 8 || text.size() > 16) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || isLetter(c); })) {
        return false;
    }
    bool allDigits = std::all_of(text.begin(), text.end(), isDigit);
    bool allLetters = std::all_of(text.begin(), text.end(), isLetter);
    // A mix is required: "abcd1234" passes, but "abcdefgh" and "12345678" fail.
    return !allDigits && !allLetters;
}

bool checkUserIdCard(const std::string& text) {
    auto digits = [&](size_t from, size_t to) {
        return std::all_of(text.begin() + from, text.begin() + to, isDigit);
    };
    if (text.size() == 15) return digits(0, 15);
    // Only the 18th character may be "X", and a lower-case "x" fails.
    if (text.size() == 18) return digits(0, 17) && (isDigit(text[17]) || text[17] == 'X');
    return false;
}

std::string getCurrentAppVersion() {
    return QUORIN_VERSION;
}

}  // namespace Utils
