/*
 * Declares the toolkit view's width, which core's base and the driver's tap both read.
 */
#pragma once

namespace ui {
int viewWidth();
}
