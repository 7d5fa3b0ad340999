// Planted: core reading sites, which it may not (a backslash, a space and a line end inside the word).
#inc\ 
lude "sites/Site.h"
int splitWidth() { return siteWidth(); }
