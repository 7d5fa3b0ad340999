/*
 * Tracks which suggestion is chosen and the amount text, switching between a chosen suggestion and
 * a typed amount as choose, beginTyping and next are called. The amount starts as the first
 * suggestion, "100".
 */
#include "orders/balances/TopupAmount.h"

#include <algorithm>

bool TopupAmount::isSuggestionTag(int tag) {
    // Tags 100 to 103 qualify; kNoSuggestion (0) does not.
    return tag >= kFirstSuggestionTag && tag < kFirstSuggestionTag + kSuggestionCount;
}

bool TopupAmount::acceptsInsertion(const std::string& characters) {
    return std::all_of(characters.begin(), characters.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::optional<int> TopupAmount::choose(int tag) {
    // With 100 chosen, choose(102) answers 100 and sets the amount to "500"; choose(100) or
    // choose(7) answers none and changes nothing.
    if (!isSuggestionTag(tag) || tag == nowSelectedButtonTag_) return std::nullopt;
    int previous = nowSelectedButtonTag_;
    nowSelectedButtonTag_ = tag;
    readyTopupMoney_ = kSuggestions[tag - kFirstSuggestionTag];
    return previous;
}

std::optional<int> TopupAmount::beginTyping() {
    if (!isSuggestionTag(nowSelectedButtonTag_)) return std::nullopt;
    int previous = nowSelectedButtonTag_;
    nowSelectedButtonTag_ = kNoSuggestion;
    // The amount stays "0" until next takes the typed text.
    readyTopupMoney_ = "0";
    return previous;
}

std::optional<std::string> TopupAmount::next(const std::string& typedText) {
    if (nowSelectedButtonTag_ == kNoSuggestion) {
        // For "1.2.3" the alert is answered and the amount keeps its earlier value.
        if (std::count(typedText.begin(), typedText.end(), '.') > 1) {
            return std::string(kMultipleDecimalPoints);
        }
        readyTopupMoney_ = typedText;
    }
    // This check also runs for a chosen suggestion. A typed "" or "0" gives kNoAmount, while
    // "12.5" passes.
    if (readyTopupMoney_.empty() || readyTopupMoney_ == "0") return std::string(kNoAmount);
    return std::nullopt;
}
