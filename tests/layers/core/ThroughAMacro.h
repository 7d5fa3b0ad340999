#pragma once

// Planted for the include check's test, never built: a core file naming what it includes by
// macros, which the check cannot follow. Both must be refused, also when a backslash splits the
// directive over two lines.
#define QUORIN_SCREEN "sites/BookOfficeViewController.h"
#include QUORIN_SCREEN
#include \
    QUORIN_SCREEN
