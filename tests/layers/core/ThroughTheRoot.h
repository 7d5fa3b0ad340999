#pragma once

// Planted for the include check's test, never built: a core file that reaches folders through
// the source root that are no layer of core's. Each of the first five must be refused; the
// includes after them are core's own or no folder of the source tree and pass.
#include "gateway/src/Seed.h"
#include "tests/support/FakeGateway.h"
#include "bench/LoopbackAnswerServer.h"
#include "platform/ui/include/ui/View.h"
#include "app/Program.h"

#include <nlohmann/json.hpp>

#include "core/alerts/MessageAlert.h"
#include "ui/View.h"
