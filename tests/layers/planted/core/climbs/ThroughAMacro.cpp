// Planted: core reading sites, which it may not (its absolute path in a command-line macro).
#include SITE_HEADER
int macroWidth() { return siteWidth(); }
