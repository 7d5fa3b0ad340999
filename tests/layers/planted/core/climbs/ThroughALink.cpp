// Planted: core reading sites, which it may not (a symbolic link in core to the header).
#include "core/climbs/Link.h"
int linkWidth() { return siteWidth(); }
