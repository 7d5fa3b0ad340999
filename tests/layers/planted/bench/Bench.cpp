/*
 * Exits 0 when the site width, 160 from 320 / 2, is positive, otherwise 1.
 */
#include "sites/Site.h"

int main() { return siteWidth() > 0 ? 0 : 1; }
