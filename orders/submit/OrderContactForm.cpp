/*
 * Keeps two blocks of captions and values, one for a person and one for a company, built from the
 * user info record. Every row read, edit and identity-type pick goes to the block of the kind
 * shown, through shown(). Identity types from the code table are split between the two blocks, and
 * rows 1 to 6 are checked before sending. changeKind sets a flag that turns the next text report
 * into a no-op; beginChangeTextField clears it.
 */
#include "orders/submit/OrderContactForm.h"

#include <regex>

#include "core/language/Language.h"
#include "foundation/Json.h"
#include "ui/Utf8.h"

namespace {

// A field of the user info record as a row shows it: "" when missing or null.
std::string detail(const std::optional<nlohmann::json>& userInfo, const char* key) {
    return userInfo ? foundation::Json::labelText(*userInfo, key) : std::string();
}

bool isEmail(const std::string& text) {
    static const std::regex pattern(
        R"(^[a-zA-Z0-9_\-]{1,}@[a-zA-Z0-9_\-]{1,}\.[a-zA-Z0-9_\-.]{1,}$)");
    return std::regex_match(text, pattern);
}

}  // namespace

OrderContactForm::OrderContactForm(const std::optional<nlohmann::json>& userInfo) {
    std::string idType = Language::text("orderpage.usercell.idtype.text");
    std::string idNumber = Language::text("orderpage.usercell.idno.text");
    std::string phone = Language::text("booktourpage.celllabel.mobileno.text");
    std::string email = Language::text("booktourpage.celllabel.email.text");
    person_.captions = {"个人",   Language::text("orderpage.usercell.name.text"),    idType,
                        idNumber, Language::text("orderpage.usercell.expdate.text"), phone,
                        email};
    // Row 0 is the kind chooser and row 2 is filled later by setIdentityTypes, so both start
    // empty. A person's hidden row 4 starts as "0".
    person_.values = {"",
                      detail(userInfo, "user_name"),
                      "",
                      detail(userInfo, "identity_card_number"),
                      "0",
                      detail(userInfo, "account"),
                      detail(userInfo, "email")};
    company_.captions = {"公司",   Language::text("orderpage.usercell.company.text"),
                         idType,   idNumber,
                         "联系人", phone,
                         email};
    // A company's identity number and contact person start empty; phone and e-mail come from the
    // same record fields as a person's.
    company_.values = {"",
                       detail(userInfo, "company_name"),
                       "",
                       "",
                       "",
                       detail(userInfo, "account"),
                       detail(userInfo, "email")};
}

void OrderContactForm::changeKind(Kind kind) {
    changeTag_ = true;
    kind_ = kind;
}

const std::array<std::string, OrderContactForm::kRows>& OrderContactForm::section0CellTitleArray()
    const {
    return shown().captions;
}

const std::string& OrderContactForm::value(int row) const {
    static const std::string none;
    // An index outside 0 to 6 reads as one shared empty string instead of going out of the array.
    if (row < 0 || row >= kRows) return none;
    return shown().values[static_cast<size_t>(row)];
}

bool OrderContactForm::isRowHidden(int row) const {
    return kind_ == Kind::Person && row == kPeriodOrContactRow;
}

void OrderContactForm::changeInsertTextFiledText(const std::string& text, int row) {
    // The first report after changeKind only clears the flag; the report after that is written.
    if (changeTag_) {
        changeTag_ = false;
        return;
    }
    // Row 0, row 2 (picked from a list) and a person's hidden row 4 are not typed into, so reports
    // for them are ignored.
    if (row < kNameRow || row > kEmailRow || row == kIdentityTypeRow || isRowHidden(row)) return;
    shown().values[static_cast<size_t>(row)] = text;
}

void OrderContactForm::setIdentityTypes(const nlohmann::json& rows) {
    person_.identityTypes.clear();
    company_.identityTypes.clear();
    identityCodes_.clear();
    if (rows.is_array()) {
        for (const auto& row : rows) {
            auto code = foundation::Json::text(row, "dic_code");
            auto label = foundation::Json::text(row, "dic_desc");
            // A row missing either field is skipped, and so is a label already seen in either
            // kind, because the label-to-code map is shared by both kinds.
            if (!code || !label || identityCodes_.count(*label)) continue;
            (*code == kBusinessLicence ? company_ : person_).identityTypes.push_back(*label);
            identityCodes_[*label] = *code;
        }
    }
    // Each kind's row 2 takes its own first type; a kind that gets no types keeps its row 2 value.
    for (Block* block : {&person_, &company_}) {
        if (!block->identityTypes.empty()) {
            block->values[kIdentityTypeRow] = block->identityTypes.front();
        }
    }
}

const std::vector<std::string>& OrderContactForm::idTypeArray() const {
    return shown().identityTypes;
}

void OrderContactForm::chooseIdentityType(size_t index) {
    Block& block = shown();
    if (index < block.identityTypes.size()) {
        block.values[kIdentityTypeRow] = block.identityTypes[index];
    }
}

std::string OrderContactForm::identityTypeCode() const {
    // The code is looked up by the label now in row 2, so an empty or unknown label gives "".
    auto found = identityCodes_.find(value(kIdentityTypeRow));
    return found == identityCodes_.end() ? std::string() : found->second;
}

std::optional<std::string> OrderContactForm::checkTextFieldEnterIsSuitable() const {
    // A person's hidden row 4 holds "0", so it passes the emptiness check; a company's contact
    // person in row 4 must be filled.
    for (int row = kNameRow; row <= kEmailRow; ++row) {
        if (auto message = checkText(value(row), row)) return message;
    }
    return std::nullopt;
}

std::optional<std::string> OrderContactForm::checkText(const std::string& text, int row) {
    // Emptiness is checked first, so an empty phone or e-mail reports kIncomplete rather than its
    // own message.
    if (text.empty()) return std::string(kIncomplete);
    if (row == kEmailRow && !isEmail(text)) return std::string(kBadEmail);
    if (row == kPhoneRow && ui::Utf8::length(text) != 11) return std::string(kBadPhone);
    return std::nullopt;
}
