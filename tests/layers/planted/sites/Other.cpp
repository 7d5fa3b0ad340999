/*
 * One more than the site width: 160 + 1 gives 161.
 */
#include "sites/Site.h"

int otherSiteWidth() { return siteWidth() + 1; }
