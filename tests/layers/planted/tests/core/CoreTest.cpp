/*
 * Exits 0 only when core's width equals the support's, which repeats it: 320 == 320.
 */
#include "Support.h"
#include "core/Base.h"

int main() { return baseWidth() == supportWidth() ? 0 : 1; }
