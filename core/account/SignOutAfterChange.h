#pragma once

#include <functional>

#include "core/gateway/QNRequestManager.h"

// The change of password and of phone end the sign-in once the gateway accepts them with a
// message. The member reads that message whether or not the screen that asked is still there;
// its "OK" signs them out (they sign in again with the new password or number) and then does
// what the screen adds, while the screen lives.
namespace SignOutAfterChange {

// A refusal shows its error text; an acceptance with a message shows it, and "OK" signs out and
// calls `thenOnScreen` (a weak callback of the screen). An acceptance without a message keeps
// the member signed in, without a word.
void tell(const QNRequestManager::Answer& answer, std::function<void()> thenOnScreen);

}  // namespace SignOutAfterChange
