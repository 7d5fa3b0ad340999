/*
 * Holds the city list, the price-type table and the shown sites, and arbitrates overlapping site
 * requests by number. beginSitesRequest and finishSitesRequest go in pairs so the outstanding
 * count returns to zero; only the request numbered lastRequest_ may move selectRow_ and replace
 * the sites.
 */
#include "sites/locations/OfficeLocationList.h"

#include "foundation/Json.h"

void OfficeLocationList::setCities(const nlohmann::json& rows) {
    // Both vectors are cleared and refilled together, so an index into one is valid for the other.
    yourItems_.clear();
    cityIDArray_.clear();
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        yourItems_.push_back(foundation::Json::labelText(row, "city_name"));
        const auto* id = foundation::Json::member(row, "city_id");
        cityIDArray_.push_back(id ? *id : nlohmann::json());
    }
}

std::optional<std::string> OfficeLocationList::chosenCityName() const {
    if (selectRow_ < 0 || selectRow_ >= static_cast<int>(yourItems_.size())) return std::nullopt;
    return yourItems_[static_cast<size_t>(selectRow_)];
}

std::optional<OfficeLocationList::SitesRequest> OfficeLocationList::beginSitesRequest(int index) {
    if (index < 0 || index >= static_cast<int>(cityIDArray_.size())) return std::nullopt;
    ++sitesRequestsOut_;
    return SitesRequest{++lastRequest_, index, cityIDArray_[static_cast<size_t>(index)]};
}

bool OfficeLocationList::finishSitesRequest(const SitesRequest& request,
                                            const nlohmann::json& rows) {
    // The count drops even for stale answers, so loading ends once every request is back.
    if (sitesRequestsOut_ > 0) --sitesRequestsOut_;
    if (!isCurrent(request)) return false;
    selectRow_ = request.cityIndex;
    sites_ = rows.is_array() ? rows : nlohmann::json::array();
    return true;
}

void OfficeLocationList::setPriceTypes(const nlohmann::json& rows) {
    priceTypes_ = rows.is_array() ? rows : nlohmann::json::array();
}
