/*
 * Holds the one process-wide header and footer appearance, created on first use.
 */
#include "ui/TableHeaderFooterAppearance.h"

namespace ui {

TableHeaderFooterAppearance& TableHeaderFooterAppearance::defaults() {
    static TableHeaderFooterAppearance appearance;
    return appearance;
}

}  // namespace ui
