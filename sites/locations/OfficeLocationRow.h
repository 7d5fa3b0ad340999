#pragma once

#include <string>

#include <nlohmann/json.hpp>

// What one row of the office-locations list shows of a site row, worked out without views:
// the name, the price badge, the picture's address and the air readings. Missing, null or
// mistyped values show as empty text (and no picture), never as a placeholder word.
struct OfficeLocationRow {
    std::string name;
    // "￥1200/月": the price with the label of the price type whose code the site names; empty
    // when no price type matches (the badge is then hidden, not left showing an earlier row's).
    std::string priceText;
    // Hidden when the price does not read as a number other than 0, or nothing matched.
    bool priceHidden = true;
    std::string imageUrl;  // empty: the placeholder stays
    std::string outdoorPm;
    std::string indoorPm;

    static OfficeLocationRow make(const nlohmann::json& site, const nlohmann::json& priceTypes);
};
