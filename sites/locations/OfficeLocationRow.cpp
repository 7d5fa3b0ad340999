/*
 * Works out one list row's texts from a site and the price-type table. The price badge shows only
 * when a type code matches and the price reads as a nonzero number.
 */
#include "sites/locations/OfficeLocationRow.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"

using foundation::Json;

OfficeLocationRow OfficeLocationRow::make(const nlohmann::json& site,
                                          const nlohmann::json& priceTypes) {
    OfficeLocationRow row;
    std::string priceType = Json::labelText(site, "price_type");
    std::string price = Json::labelText(site, "price");
    if (priceTypes.is_array() && !priceType.empty()) {
        // A later match overwrites an earlier one.
        for (const auto& type : priceTypes) {
            if (Json::labelText(type, "dic_code") != priceType) continue;
            row.priceText = "\uFFE5" + price + "/" + Json::labelText(type, "dic_desc");
        }
    }
    auto amount = Json::amount(site, "price");
    // A price such as "0" or one that does not read as a number hides the badge even when a type
    // matched.
    row.priceHidden = row.priceText.empty() || !amount || *amount == 0;
    row.name = Json::labelText(site, "project_name");
    // An empty img_path gives no address, so the cell keeps its placeholder.
    if (auto path = Json::text(site, "img_path"); path && !path->empty()) {
        row.imageUrl = ServerPath::urlForPath(*path);
    }
    row.outdoorPm = Json::labelText(site, "outdoor_pm");
    row.indoorPm = Json::labelText(site, "indoor_pm");
    return row;
}
