/*
 * The tests' support width repeats core's base width, so it is 320.
 */
#include "Support.h"

#include "core/Base.h"

int supportWidth() { return baseWidth(); }
