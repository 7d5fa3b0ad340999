/*
 * Checks a new password against the shared password rule and its confirmation, and builds the
 * password-change request body from the record's user id and two digests made by
 * encryption::sha1_base64.
 */
#include "core/account/PasswordChangeCheck.h"

#include "core/account/AccountInputCheck.h"
#include "core/account/UserProfileForm.h"
#include "core/login/Encryption.h"
#include "core/util/Utils.h"

namespace PasswordChangeCheck {

std::optional<std::string> problem(const std::string& newPassword,
                                   const std::string& confirmation) {
    if (!Utils::checkPassword(newPassword)) return AccountInputCheck::passwordRuleMessage();
    // Reached only when the rule passes, so a weak password gets the rule message even if the two
    // texts also differ; the comparison is exact, with no trimming.
    if (newPassword != confirmation) return std::string(AccountInputCheck::kConfirmationMessage);
    return std::nullopt;
}

nlohmann::json parameters(const std::optional<nlohmann::json>& record,
                          const std::string& oldPassword, const std::string& newPassword) {
    return {
        {"user_id", UserProfileForm::getUserInfoStringWithKey(record, "user_id")},
        {"old_psw", encryption::sha1_base64(oldPassword)},
        {"new_psw", encryption::sha1_base64(newPassword)},
    };
}

}  // namespace PasswordChangeCheck
