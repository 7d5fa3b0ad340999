#pragma once

#include <optional>
#include <string>
#include <vector>

// The rules of the add-member form: which of its fields is missing or malformed, in the order
// the member reads them, and the identity document types it offers.
namespace AddMemberForm {

// What the form holds when Save is tapped, as typed (nothing is trimmed: blanks are text).
struct Input {
    std::string name;
    std::string phone;
    std::string email;
    std::string cardTypeText;  // what the type row shows
    std::string cardNumber;
};

struct IdentityType {
    std::string code;  // "identity_card_type"
    std::string text;  // what the picker and the row show
};

// The fixed list: the identity card first (the form's choice until the member picks another).
const std::vector<IdentityType>& identityTypes();

// The message of the first rule the input breaks; none when it may be sent.
std::optional<std::string> problem(const Input& input);

// A mainland mobile number of the prefixes the operators had when the form was made.
bool isMobileNumber(const std::string& text);
// Something, "@", something with a dot, then two to four letters.
bool isValidateEmail(const std::string& text);

}  // namespace AddMemberForm
