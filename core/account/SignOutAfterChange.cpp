/*
 * Shows the gateway's message for an accepted password or phone change and signs the member out
 * when they dismiss it.
 */
#include "core/account/SignOutAfterChange.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"

namespace SignOutAfterChange {

void tell(const QNRequestManager::Answer& answer, std::function<void()> thenOnScreen) {
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    auto message = answer.resultText();
    if (!message) return;
    MessageAlert::show(*message, [thenOnScreen = std::move(thenOnScreen)] {
        // Sign-out comes before the screen's callback, so that callback runs with the member
        // already signed out.
        QNLoginStatus::sharedInstance().logout();
        if (thenOnScreen) thenOnScreen();
    });
}

}  // namespace SignOutAfterChange
