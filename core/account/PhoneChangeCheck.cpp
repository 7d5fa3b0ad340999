/*
 * Guards the phone-change screen's buttons and its submission, and assembles the profile-change
 * request that carries a new number. The button check depends only on the row index and its text.
 * The send check depends only on whether a code was asked for. The parameters reuse the other
 * fields of the stored record alongside the new number and code.
 */
#include "core/account/PhoneChangeCheck.h"

#include "core/account/AccountInputCheck.h"
#include "core/account/UserProfileForm.h"

namespace PhoneChangeCheck {

std::optional<std::string> buttonProblem(int row, const std::string& text) {
    if (row == 0) {
        // Row 0 checks only the length test in AccountInputCheck, on the text as typed.
        if (!AccountInputCheck::isPhoneNumberLength(text)) return std::string(kWrongPhoneMessage);
        return std::nullopt;
    }
    // Every other row accepts any non-empty text, so a single space passes.
    if (text.empty()) return std::string(kEmptyCodeMessage);
    return std::nullopt;
}

std::optional<std::string> changeProblem(const std::optional<std::string>& codeAskedFor) {
    if (!codeAskedFor) return std::string(kWrongPhoneMessage);
    return std::nullopt;
}

nlohmann::json changeParameters(const std::optional<nlohmann::json>& record,
                                const std::string& phone, const std::string& verifyCode,
                                const std::string& language) {
    auto field = [&record](const char* key) {
        return UserProfileForm::getUserInfoStringWithKey(record, key);
    };
    std::string type = field("identity_card_type");
    // A record with no card type, or an empty one, sends UserProfileForm's default instead.
    if (type.empty()) type = UserProfileForm::kDefaultCardType;
    return {
        {"user_name", field("user_name")},
        {"phone", phone},
        {"verify_code", verifyCode},
        {"lang", language},
        {"identity_card_type", type},
        {"identity_card_number", field("identity_card_number")},
        {"email", field("email")},
        {"user_id", field("user_id")},
        {"version", "2.1"},
    };
}

}  // namespace PhoneChangeCheck
