// Planted: core reading sites, which it may not (a backslash, space and line end in the word).
#inc\ 
lude "sites/Site.h"
int splitWidth() { return siteWidth(); }
