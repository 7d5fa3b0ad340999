/*
 * Declares the driver's tap inside its own namespace, under the driver's include folder.
 */
#pragma once

namespace driver {
int tap();
}
