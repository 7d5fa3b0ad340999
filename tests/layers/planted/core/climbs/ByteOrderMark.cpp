#include "sites/Site.h"
// Planted: core reading sites, which it may not (a byte-order mark before the directive).
int bomWidth() { return siteWidth(); }
