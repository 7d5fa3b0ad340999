/*
 * Reads the signed-in member's phone from the login record and returns none when there is no
 * record or the value is empty or only spaces and tabs.
 */
#include "member/common/MemberPhone.h"

#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"

namespace MemberPhone {

std::optional<std::string> current() {
    auto record = QNLoginStatus::sharedInstance().userInfo();
    if (!record) return std::nullopt;
    std::string phone = foundation::Json::labelText(*record, "phone");
    if (phone.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    return phone;
}

}  // namespace MemberPhone
