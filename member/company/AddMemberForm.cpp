/*
 * Validates the add-member input in a fixed field order and returns the message of the first rule
 * broken. It also supplies the identity type list. The regexes are function statics, built once.
 */
#include "member/company/AddMemberForm.h"

#include <regex>

namespace AddMemberForm {

const std::vector<IdentityType>& identityTypes() {
    // The identity card is first, and the form takes front() as its default code.
    static const std::vector<IdentityType> types{{"ID_CARD", "身份证"}, {"PASSPORT", "护照"}};
    return types;
}

std::optional<std::string> problem(const Input& input) {
    if (input.name.empty()) return "请填写姓名";
    // Emptiness is checked before format, so an empty phone reports as missing, not as malformed.
    if (input.phone.empty()) return "请输入联系方式";
    if (!isMobileNumber(input.phone)) return "请输入正确的手机号码";
    if (input.email.empty()) return "请输入新成员的邮箱";
    if (!isValidateEmail(input.email)) return "请输入正确的邮箱";
    if (input.cardTypeText.empty()) return "没有证件类型";
    if (input.cardNumber.empty()) return "请输入证件号码";
    return std::nullopt;
}

bool isMobileNumber(const std::string& text) {
    static const std::regex patterns[] = {
        std::regex(R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)"),
        std::regex(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)"),
        std::regex(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)"),
        std::regex(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)"),
    };
    // A number is eleven digits; anything longer cannot match and is not worth the matcher.
    if (text.size() != 11) return false;
    for (const auto& pattern : patterns) {
        // regex_match must match the whole text. A number matching any of the four patterns is
        // accepted.
        if (std::regex_match(text, pattern)) return true;
    }
    return false;
}

bool isValidateEmail(const std::string& text) {
    static const std::regex pattern(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
    // std::regex recurses per character; a pasted novel must not exhaust the stack.
    constexpr std::size_t kLongestAddress = 254;
    return text.size() <= kLongestAddress && std::regex_match(text, pattern);
}

}  // namespace AddMemberForm
