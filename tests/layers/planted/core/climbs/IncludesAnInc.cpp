/*
 * Calls siteWidth, which is declared for this file only through the included Sites.inc.
 */
#include "core/climbs/Sites.inc"

int incWidth() { return siteWidth(); }
