/*
 * Turns the user info record into the profile screen's row values and turns the member's edits
 * back into the save request. The constructor reads the record once into five row values, the card
 * type code, the user id and the portrait path. After that, setText and chooseIdentityCardType are
 * the only ways to change anything. saveProblem decides whether a save may go out, and
 * changeParameters builds its body from the held values alone.
 */
#include "core/account/UserProfileForm.h"

#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Log.h"

namespace {

// Linear search of the known types. "PASSPORT" gives "护照"; an unknown code gives "", which the
// constructor takes as the sign of a type it cannot show.
std::string labelOf(const std::string& code) {
    for (const auto& [known, label] : UserProfileForm::identityCardTypes()) {
        if (known == code) return label;
    }
    return "";
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& UserProfileForm::identityCardTypes() {
    // Built once on first use; its order is the picker's, so index 0 is ID_CARD and index 1 is
    // PASSPORT.
    static const std::vector<std::pair<std::string, std::string>> types = {
        {"ID_CARD", "身份证"},
        {"PASSPORT", "护照"},
    };
    return types;
}

std::string UserProfileForm::getUserInfoStringWithKey(const std::optional<nlohmann::json>& record,
                                                      const std::string& key) {
    // A missing record or a non-object such as an array gives "" before labelText is reached.
    if (!record || !record->is_object()) return "";
    return foundation::Json::labelText(*record, key);
}

std::string UserProfileForm::trimmed(const std::string& text) {
    // Only blanks and tabs count, not newlines. For "  Li\t", start is 2 and end is 3, so
    // substr(2, 2) gives "Li"; an all-blank text finds npos and gives "".
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

UserProfileForm::UserProfileForm(const std::optional<nlohmann::json>& record)
    : captions_({"昵称", "联系电话", "证件类型", "证件号", "邮箱"}) {
    cardType_ = getUserInfoStringWithKey(record, "identity_card_type");
    // A missing or null field falls back to the default quietly; only an unknown code is logged.
    if (cardType_.empty()) {
        cardType_ = kDefaultCardType;
    } else if (labelOf(cardType_).empty()) {
        // The row needs a label and the gateway takes only the types it knows: an unknown one is
        // shown and sent as the default, which the member sees before saving.
        foundation::log("unknown identity card type {} shown as {}", cardType_, kDefaultCardType);
        cardType_ = kDefaultCardType;
    }
    // The order follows Row, so values_[kEmail] is the e-mail; the card type row holds the label,
    // while the code stays in cardType_.
    values_ = {getUserInfoStringWithKey(record, "user_name"),
               getUserInfoStringWithKey(record, "phone"), labelOf(cardType_),
               getUserInfoStringWithKey(record, "identity_card_number"),
               getUserInfoStringWithKey(record, "email")};
    if (record && record->is_object()) {
        // Kept as JSON so that a numeric id is sent back as a number, not as text.
        if (const auto* id = foundation::Json::member(*record, "user_id")) userId_ = *id;
    }
    personalImg_ = getUserInfoStringWithKey(record, "personal_img");
}

void UserProfileForm::setText(int row, std::string text) {
    // Phone and card type rows are ignored here: the type changes only through
    // chooseIdentityCardType, which keeps code and label together.
    if (row == kNickname || row == kCardNumber || row == kEmail) {
        values_[static_cast<size_t>(row)] = std::move(text);
    }
}

bool UserProfileForm::chooseIdentityCardType(int index) {
    const auto& types = identityCardTypes();
    if (index < 0 || index >= static_cast<int>(types.size())) return false;
    const auto& [code, label] = types[static_cast<size_t>(index)];
    // Picking the current type also answers false, so the caller can tell that nothing changed.
    if (code == cardType_) return false;
    cardType_ = code;
    values_[kCardType] = label;
    return true;
}

std::optional<std::string> UserProfileForm::saveProblem() const {
    // Trimmed first, so "   " counts as empty; an empty nickname is reported even when the id is
    // missing as well.
    if (trimmed(values_[kNickname]).empty()) return std::string(kEmptyNameMessage);
    if (!userId_) return Language::text(kNoUserIdKey);
    return std::nullopt;
}

nlohmann::json UserProfileForm::changeParameters(const std::string& language) const {
    // Nickname, card number and e-mail go out trimmed, the phone as shown; a record without an id
    // sends JSON null.
    return {
        {"user_name", trimmed(values_[kNickname])},
        {"phone", values_[kPhone]},
        {"verify_code", ""},
        {"lang", language},
        {"identity_card_type", cardType_},
        {"identity_card_number", trimmed(values_[kCardNumber])},
        {"email", trimmed(values_[kEmail])},
        {"user_id", userId_.value_or(nlohmann::json())},
        {"version", "2.1"},
    };
}
