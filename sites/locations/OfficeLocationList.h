#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the office-locations tab knows: the cities in the order the gateway gave them, the
// city whose sites are shown, the price-type code table and those sites. Plain data: the
// screen asks the gateway and hands the answers in.
//
// Site requests overlap when a member picks cities quickly or pulls the list again; each is
// numbered, and only the newest one's outcome is taken, so an answer for a city no longer
// asked for (or superseded by a newer request) never replaces the sites. The sites and the
// city they belong to change together, when an outcome is taken: until then the list, the
// city named on the bar and the city a row opens with stay those of the sites shown.
class OfficeLocationList {
public:
    // One site request: which one it is and the city it asks for.
    struct SitesRequest {
        uint64_t number = 0;
        int cityIndex = 0;
        nlohmann::json cityId;
    };

    // From a city answer's results: each row's city_name (empty text when missing) and city_id.
    // Anything but a list counts as no cities.
    void setCities(const nlohmann::json& rows);
    const std::vector<std::string>& yourItems() const { return yourItems_; }
    const std::vector<nlohmann::json>& cityIDArray() const { return cityIDArray_; }
    bool hasCities() const { return !yourItems_.empty(); }
    // The city whose sites are shown (0 until a site request's outcome is taken).
    int selectRow() const { return selectRow_; }
    // The name of that city; none without cities.
    std::optional<std::string> chosenCityName() const;

    // Numbers a new site request for the city at `index`; none for an index that is no
    // city's. The sites shown stay until its outcome is taken.
    std::optional<SitesRequest> beginSitesRequest(int index);
    // Whether an answer to `request` is still wanted.
    bool isCurrent(const SitesRequest& request) const { return request.number == lastRequest_; }
    // Ends a request, whatever became of it, with the sites it brought (anything but a list,
    // as for a refusal or a failure, counts as none). The newest request's sites are taken
    // with its city; an older one's are dropped and it answers false.
    bool finishSitesRequest(const SitesRequest& request, const nlohmann::json& rows);
    // Whether a site request is still on its way (its progress overlay blocks the screen).
    bool isLoadingSites() const { return sitesRequestsOut_ > 0; }
    const nlohmann::json& dataSource() const { return sites_; }
    int siteCount() const { return static_cast<int>(sites_.size()); }

    // The price-type rows (dic_code, dic_desc); anything but a list counts as none.
    void setPriceTypes(const nlohmann::json& rows);
    const nlohmann::json& priceTypes() const { return priceTypes_; }

private:
    std::vector<std::string> yourItems_;
    std::vector<nlohmann::json> cityIDArray_;
    int selectRow_ = 0;
    uint64_t lastRequest_ = 0;
    int sitesRequestsOut_ = 0;
    nlohmann::json sites_ = nlohmann::json::array();
    nlohmann::json priceTypes_ = nlohmann::json::array();
};
