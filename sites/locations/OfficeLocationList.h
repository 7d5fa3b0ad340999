#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the office-locations tab knows: the cities in the order the gateway gave them, the
// chosen one, the price-type code table and the chosen city's sites. Plain data: the screen
// asks the gateway and hands the answers in.
//
// Site requests overlap when a member picks cities quickly or pulls the list again; each is
// numbered, and only the newest one's answer is taken, so an answer for a city no longer
// chosen (or superseded by a newer request) never replaces the sites. The sites are replaced
// only when an answer is taken, so the list never shrinks under the table while one is out.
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
    int selectRow() const { return selectRow_; }
    // The name of the chosen city; none without cities.
    std::optional<std::string> chosenCityName() const;

    // Chooses the city at `index` and numbers a new site request for it; none for an index
    // that is no city's.
    std::optional<SitesRequest> beginSitesRequest(int index);
    // Whether an answer to `request` is still wanted.
    bool isCurrent(const SitesRequest& request) const { return request.number == lastRequest_; }
    // The sites of an answer taken; anything but a list counts as none.
    void setSites(const nlohmann::json& rows);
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
    nlohmann::json sites_ = nlohmann::json::array();
    nlohmann::json priceTypes_ = nlohmann::json::array();
};
