/*
 * The toolkit view's width is a fixed 320, where every width here starts.
 */
#include "ui/View.h"

int ui::viewWidth() { return 320; }
