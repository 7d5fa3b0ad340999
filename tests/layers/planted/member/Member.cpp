/*
 * A third of core's base width in integer division: 320 / 3 gives 106.
 */
#include "core/Base.h"

int memberWidth() { return baseWidth() / 3; }
