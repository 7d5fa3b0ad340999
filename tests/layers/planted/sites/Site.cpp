/*
 * The site width halves core's base width: 320 / 2 gives 160.
 */
#include "sites/Site.h"

int siteWidth() { return baseWidth() / 2; }
