// Planted: the toolkit's driver reading core, which it may not.
#include "../../../core/Base.h"

int driverBaseWidth() { return baseWidth(); }
