// Planted: the gateway reading core, which it may not.
#include "../../core/Base.h"

int gatewayBaseWidth() { return baseWidth(); }
