#pragma once

#include "core/gateway/QNRequestManager.h"

// The change of password and of phone end the sign-in once the gateway accepts them with a
// message, when the member presses "OK". An answer that comes after its screen went still ends
// it: the member signs in again with the new password or number.
namespace SignOutAfterChange {

void ifAccepted(const QNRequestManager::Answer& answer);

}  // namespace SignOutAfterChange
