#pragma once

#include <optional>
#include <string>

// The amount a member tops a cash account up with: one of four suggestions (tags 100 to 103:
// 100, 200, 500 and 1000 yuan) or a typed amount (tag 0). The amount travels as the text the
// member chose or typed, never through a number, so it reaches the gateway exactly.
class TopupAmount {
public:
    static constexpr int kNoSuggestion = 0;
    static constexpr int kFirstSuggestionTag = 100;
    static constexpr int kSuggestionCount = 4;
    static constexpr const char* kSuggestions[kSuggestionCount] = {"100", "200", "500", "1000"};
    static constexpr const char* kMultipleDecimalPoints = "请不要输入多个小数点";
    static constexpr const char* kNoAmount = "请选择或输入充值金额";

    // Whether `tag` names one of the suggestions.
    static bool isSuggestionTag(int tag);
    // Only digits and "." may be typed; an insertion holding anything else is refused whole.
    static bool acceptsInsertion(const std::string& characters);

    int nowSelectedButtonTag() const { return nowSelectedButtonTag_; }
    const std::string& readyTopupMoney() const { return readyTopupMoney_; }

    // Chooses the suggestion `tag`. Answers the tag it replaces when the choice changed
    // (kNoSuggestion when the typed amount counted), none when it did not (the suggestion was
    // chosen already, or `tag` names none).
    std::optional<int> choose(int tag);
    // The member starts typing: the typed amount counts from now on. Answers the suggestion
    // this deselects, none when none was chosen.
    std::optional<int> beginTyping();

    // "Next": with the typed amount counting, takes `typedText` as the amount unless it has
    // more than one decimal point. Answers the alert that stops the top-up, none when the
    // amount may be sent.
    std::optional<std::string> next(const std::string& typedText);

private:
    int nowSelectedButtonTag_ = kFirstSuggestionTag;
    std::string readyTopupMoney_ = kSuggestions[0];
};
