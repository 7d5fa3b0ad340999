#pragma once

#include <optional>

#include "ui/Color.h"

namespace ui {

// How the section headers and footers a table makes for its data source's titles look, for the
// whole application (the app sets it at launch). A tint becomes their background, as on the
// phone; without one a plain table's are light grey and a grouped table's clear. Views that a
// table delegate makes itself are its own business. Main thread only.
struct TableHeaderFooterAppearance {
    std::optional<Color> tintColor;

    static TableHeaderFooterAppearance& defaults();
    bool operator==(const TableHeaderFooterAppearance&) const = default;
};

}  // namespace ui
