/* Planted: core reading sites, which it may not: a comment over two lines
   ends just before the directive. */#include "sites/Site.h"
int commentWidth() { return siteWidth(); }
