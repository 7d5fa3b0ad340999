// Planted: core reading sites, which it may not (climbing from beside this file).
#include "../../sites/Site.h"
int climbingWidth() { return siteWidth(); }
