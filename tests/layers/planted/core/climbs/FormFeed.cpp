#include "sites/Site.h"
// Planted: core reading sites, which it may not (a form feed before the directive).
int formFeedWidth() { return siteWidth(); }
