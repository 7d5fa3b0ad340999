#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The site page's geometry: the header, the seven rows' heights and the description's measure,
// shared by the page (row heights) and its title row (where the panel and the button go).
namespace SitePageLayout {

inline constexpr double kHeaderHeight = 135;
inline constexpr int kRowCount = 7;
inline constexpr double kFoldedHeight = 40;
// The title line (40), the address (30) and the fold button (30) around the description.
inline constexpr double kTitleRowExtra = 100;
inline constexpr double kMapRowHeight = 255;
inline constexpr double kBookingRowHeight = 50;
inline constexpr double kDescriptionFontSize = 13;

// The description of a site description answer ("project_content"); empty when missing, null
// or no text.
std::string descriptionText(const nlohmann::json& descDict);
// Its height as drawn in the system font of 13 pt within W - 20, unrounded; 0 for no text.
double descriptionHeight(const nlohmann::json& descDict, double screenWidth);
// Row 0 unfolded: h + 100, folded 40; row 1: 255 or 40; the booking rows 50.
double rowHeight(int row, bool isCellOpen, bool isOpen, double descriptionHeight);

}  // namespace SitePageLayout
