#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Who books an order: a person or a company, in the contact block of order submission. Row 0
// chooses the kind; rows 1 to 6 hold the name (or the company), the identity type, the identity
// number, the period of the identity (a person's hidden "0") or the company's contact person,
// the phone and the e-mail address. Each kind keeps its own values, so switching to the other
// kind and back loses nothing.
//
// A field reports its text when its editing ends. Switching the kind drops the next report (a
// field whose editing ended only after the switch would write into the other kind's rows); the
// screen therefore ends any editing before it switches, so that nothing typed is lost.
class OrderContactForm {
public:
    enum class Kind { Person, Company };

    static constexpr int kRows = 7;
    static constexpr int kNameRow = 1;
    static constexpr int kIdentityTypeRow = 2;
    static constexpr int kIdentityNumberRow = 3;
    static constexpr int kPeriodOrContactRow = 4;
    static constexpr int kPhoneRow = 5;
    static constexpr int kEmailRow = 6;

    static constexpr const char* kBusinessLicence = "BUSINESS_LICENSE";
    static constexpr const char* kIncomplete = "请完善信息";
    static constexpr const char* kBadEmail = "请输入正确的邮件地址";
    static constexpr const char* kBadPhone = "请输入正确的手机号码";

    // The initial values come from the member's user info record (none when signed out).
    explicit OrderContactForm(const std::optional<nlohmann::json>& userInfo);

    Kind kind() const { return kind_; }
    bool nowIsPersonalInfo() const { return kind_ == Kind::Person; }
    // Shows the other kind's rows; the next text report is dropped.
    void changeKind(Kind kind);
    bool nowIsChangeTag() const { return changeTag_; }

    // The captions and values of the kind shown.
    const std::array<std::string, kRows>& section0CellTitleArray() const;
    const std::string& value(int row) const;
    // A person's row 4 is not shown (its height is 0).
    bool isRowHidden(int row) const;

    // A field starts editing, or a row is tapped: the next report counts again.
    void beginChangeTextField() { changeTag_ = false; }
    // A field's editing ended with `text` in `row` of the kind shown (dropped once after a
    // switch). Rows outside 1 to 6, and row 2 (chosen from a list), take no text.
    void changeInsertTextFiledText(const std::string& text, int row);

    // The identity types of the code table "IDENTITY_TYPE": the business licence is a company's,
    // every other type a person's; each kind's row 2 takes its first type.
    void setIdentityTypes(const nlohmann::json& rows);
    // The identity types of the kind shown, the picker's items.
    const std::vector<std::string>& idTypeArray() const;
    // The picker's choice for row 2 of the kind shown.
    void chooseIdentityType(size_t index);
    // The code sent for row 2 ("" while no type is known).
    std::string identityTypeCode() const;

    // The first row of the kind shown (1 to 6, in order) that fails, with its message: an empty
    // value, a phone that is not 11 characters long, an e-mail address of the wrong form.
    std::optional<std::string> checkTextFieldEnterIsSuitable() const;
    // The check of one row's value.
    static std::optional<std::string> checkText(const std::string& text, int row);

private:
    struct Block {
        std::array<std::string, kRows> captions;
        std::array<std::string, kRows> values;
        std::vector<std::string> identityTypes;
    };
    Block& shown() { return kind_ == Kind::Person ? person_ : company_; }
    const Block& shown() const { return kind_ == Kind::Person ? person_ : company_; }

    Kind kind_ = Kind::Person;
    bool changeTag_ = false;
    Block person_;
    Block company_;
    std::map<std::string, std::string> identityCodes_;  // label -> code
};
