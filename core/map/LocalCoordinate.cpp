/*
 * Parses the "longitude,latitude" text of a row into a coordinate, checks its range, and converts
 * it to the map's datum. mapPoint calls read, which calls parse, and parse calls degrees on each
 * half.
 */
#include "core/map/LocalCoordinate.h"

#include <charconv>
#include <cmath>

#include "core/map/BaiduMapConverter.h"
#include "foundation/Json.h"

namespace LocalCoordinate {

namespace {

// In "116.404000,39.915000" the longitude "116.404000" is ten characters, so text[10] is the
// comma.
constexpr size_t kFixedSeparator = 10;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<double> degrees(std::string_view part) {
    part = trimmed(part);
    if (part.empty()) return std::nullopt;
    float value = 0;
    // Reads as float; the fixed format accepts no exponent.
    auto [end, error] =
        std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::fixed);
    // Trailing characters, such as "12.5x", fail the check that the whole part was consumed.
    if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return static_cast<double>(value);
}

}  // namespace

std::optional<ui::Coordinate> parse(std::string_view text) {
    // For "1.5,2.5" the size 7 is not above 10, so the text is split at its first comma, at index
    // 3.
    size_t separator = text.size() > kFixedSeparator && text[kFixedSeparator] == ','
                           ? kFixedSeparator
                           : text.find(',');
    if (separator == std::string_view::npos) return std::nullopt;
    auto longitude = degrees(text.substr(0, separator));
    // Text with nothing after the comma gives an empty part, which degrees rejects.
    auto latitude = degrees(text.substr(separator + 1));
    if (!longitude || !latitude) return std::nullopt;
    // Ninety degrees of latitude and 180 of longitude are still accepted; anything beyond is
    // rejected.
    if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
    return ui::Coordinate{*latitude, *longitude};
}

std::optional<ui::Coordinate> read(const nlohmann::json& row) {
    auto text = foundation::Json::text(row, "local_coordinate");
    if (!text) return std::nullopt;
    return parse(*text);
}

std::optional<ui::Coordinate> mapPoint(const nlohmann::json& row) {
    auto point = read(row);
    if (!point) return std::nullopt;
    // The parsed point is BD-09; decode turns it into the map's GCJ-02.
    return BaiduMapConverter::decode(*point);
}

}  // namespace LocalCoordinate
