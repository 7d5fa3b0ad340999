// Planted: core reading sites, which it may not (the absolute path in a macro from the command line).
#include SITE_HEADER
int macroWidth() { return siteWidth(); }
