#pragma once

// Planted for the include check's test, never built: a file of the demo gateway, which may
// reach no folder through the source root. Both must be refused; its own header passes.
#include "core/cache/ProjectListData.h"
#include "tests/support/FakeGateway.h"

#include "Seed.h"
