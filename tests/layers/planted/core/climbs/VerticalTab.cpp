#include "sites/Site.h"
// Planted: core reading sites, which it may not (a vertical tab before the directive).
int verticalTabWidth() { return siteWidth(); }
