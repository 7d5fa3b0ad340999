/*
 * The driver's tap is half the toolkit view's width: 320 / 2 gives 160.
 */
#include "driver/Driver.h"

#include "ui/View.h"

int driver::tap() { return ui::viewWidth() / 2; }
