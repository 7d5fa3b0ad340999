// Planted: core reading sites, which it may not (a digraph for the hash).
%:include "sites/Site.h"
int digraphWidth() { return siteWidth(); }
