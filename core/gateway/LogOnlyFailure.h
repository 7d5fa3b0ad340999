#pragma once

#include <string>

#include "core/gateway/QNRequestManager.h"

// The failure callback of a request whose failure the member does not hear of (a quiet load, a
// code sent again): the failure goes to the log only, as one line of `prefix` followed by the
// error. Deliberately nothing else: the screen keeps what it shows.
QNRequestManager::Failure logOnlyFailure(std::string prefix);
