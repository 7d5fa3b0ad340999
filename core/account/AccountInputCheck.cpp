/*
 * Applies the account screens' field checks in a fixed order and returns the first failing check's
 * message as text.
 */
#include "core/account/AccountInputCheck.h"

#include "core/language/Language.h"
#include "core/util/Utils.h"
#include "foundation/Log.h"
#include "ui/Utf8.h"

namespace AccountInputCheck {

bool isPhoneNumberLength(const std::string& phone) {
    return ui::Utf8::length(phone) == kPhoneLength;
}

std::string passwordRuleMessage() {
    return Language::text("hint.password", "");
}

std::optional<std::string> registrationProblem(const std::string& phone, const std::string& code,
                                               const std::string& password) {
    // The phone is tested before anything else, so a wrong number hides the other faults: a
    // 10-character phone with an empty code reports kWrongPhoneMessage, not the empty-field
    // message.
    if (!isPhoneNumberLength(phone)) {
        foundation::log("phone num is not 11 digit");
        return kWrongPhoneMessage;
    }
    if (code.empty() || password.empty()) return kEmptyFieldMessage;
    // Utils::checkPassword judges the rule. When it fails, the member sees the language's own
    // statement of that rule.
    if (!Utils::checkPassword(password)) return passwordRuleMessage();
    return std::nullopt;
}

std::optional<std::string> resetProblem(const std::string& phone, const std::string& code,
                                        const std::string& password,
                                        const std::string& confirmation) {
    if (!isPhoneNumberLength(phone)) {
        foundation::log("phone num is not 11 digit");
        return kWrongPhoneMessage;
    }
    if (code.empty() || password.empty()) {
        foundation::log("Something is nil");
        return kEmptyFieldMessage;
    }
    if (!Utils::checkPassword(password)) return passwordRuleMessage();
    // Compared last, so a mismatch is reported only once the new password has passed the rule.
    if (password != confirmation) {
        foundation::log("Confirm Password is NOT the same");
        return kConfirmationMessage;
    }
    return std::nullopt;
}

}  // namespace AccountInputCheck
