/*
 * Returns one process-wide default appearance, created on first use and shared by reference.
 */
#include "ui/NavigationBarAppearance.h"

namespace ui {

NavigationBarAppearance& NavigationBarAppearance::defaults() {
    static NavigationBarAppearance appearance;
    return appearance;
}

}  // namespace ui
