#pragma once

// Planted for the include check's test, never built: a benchmark, which may reach no folder
// through the source root. Both must be refused; a platform header by its library's name passes.
#include "gateway/src/Server.h"
#include "tests/support/FakeGateway.h"

#include "foundation/RunLoop.h"
