/*
 * Core's base width is the toolkit view's width, so 320 through ui::viewWidth.
 */
#include "core/Base.h"

#include "ui/View.h"

int baseWidth() { return ui::viewWidth(); }
