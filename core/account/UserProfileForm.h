#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// What the profile screen shows and sends. It is made once from the user info record; the
// member's edits are kept here as they are typed, so a row scrolled out of sight loses nothing,
// and the save is built from here alone.
class UserProfileForm {
public:
    enum Row { kNickname = 0, kPhone, kCardType, kCardNumber, kEmail, kRowCount };

    static constexpr const char* kEmptyNameMessage = "用户名不能为空";
    // The text key of the alert for a record that names no member.
    static constexpr const char* kNoUserIdKey = "userinfo.no_user_id";
    static constexpr const char* kDefaultCardType = "ID_CARD";

    // The identity card types, code and label, in the picker's order.
    static const std::vector<std::pair<std::string, std::string>>& identityCardTypes();
    // A field of the record as text: numbers in decimals; "" for no record, a missing field or
    // null.
    static std::string getUserInfoStringWithKey(const std::optional<nlohmann::json>& record,
                                                const std::string& key);
    // Blanks and tabs around a text removed.
    static std::string trimmed(const std::string& text);

    explicit UserProfileForm(const std::optional<nlohmann::json>& record);

    const std::vector<std::string>& tableItemsArray() const { return captions_; }
    const std::vector<std::string>& tableDetailMArray() const { return values_; }
    const std::string& nowIdentityCardTypeCode() const { return cardType_; }

    // What the member typed in a text row (nickname, card number, e-mail).
    void setText(int row, std::string text);
    // The picker's choice; answers whether the type changed.
    bool chooseIdentityCardType(int index);

    // Why a save cannot be sent (an empty nickname first, then a record naming no member, in
    // the interface language), or none.
    std::optional<std::string> saveProblem() const;
    // The nine keys of "QN_APP_USERINFO_CHANGE"; "user_id" keeps the record's JSON type.
    nlohmann::json changeParameters(const std::string& language) const;
    // The record's "user_id" as it is held there; none when it has none.
    const std::optional<nlohmann::json>& userId() const { return userId_; }
    // The record's portrait path ("" for none).
    const std::string& personalImg() const { return personalImg_; }

private:
    std::vector<std::string> captions_;
    std::vector<std::string> values_;
    std::string cardType_;
    std::optional<nlohmann::json> userId_;
    std::string personalImg_;
};
