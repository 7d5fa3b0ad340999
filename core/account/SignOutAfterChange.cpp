#include "core/account/SignOutAfterChange.h"

#include "core/gateway/ResponseHelper.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"

namespace SignOutAfterChange {

void ifAccepted(const QNRequestManager::Answer& answer) {
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    if (foundation::Json::text(*answer, "results")) QNLoginStatus::sharedInstance().logout();
}

}  // namespace SignOutAfterChange
