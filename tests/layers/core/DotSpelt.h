#pragma once

// Planted for the include check's test, never built: a core file reaching a subsystem through
// the source root however the path is spelt. The first five must be refused; the last names a
// file beside this one, which a quoted include finds first, and passes.
#include "./sites/BookOfficeViewController.h"
#include ".//sites//./HomePageViewController.h"
#include "core/./../sites/HomePageViewController.h"
/* a comment */ %: include /* another */ <./orders/submit/SubmitOrderViewController.h>
#include "/usr/include/stdio.h"

#include "./sites/Beside.h"
