// Planted: a benchmark reading the tests' support, which it may not.
#include "../../tests/support/Support.h"

int benchSupportWidth() { return supportWidth(); }
