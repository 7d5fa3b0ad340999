// Planted: core's test program reading sites, which it may not.
#include "sites/Site.h"

int testSiteWidth() { return siteWidth(); }
