#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/ProjectListData.h"

// The city and the site that the first two rows of the home page, the booking and visit forms
// and the meeting-room search show, and the choices the site-list cache offers for them. Sites are
// known by their names within a city; a site's id is looked up under the names shown, so names the
// cache does not hold (or a city without sites, shown with an empty site) have no id.
class SiteChoice {
public:
    // Takes the cities and each city's sites from the cache. With no site list there it runs
    // `ifEmpty` and answers false.
    bool load(const std::function<void()>& ifEmpty = nullptr);

    const std::vector<std::string>& cities() const { return cities_; }
    const std::string& city() const { return city_; }
    const std::string& site() const { return site_; }

    // Shows these names as they are.
    void show(std::string city, std::string site);
    // Shows the first city and its first site (an empty site when it has none).
    void showFirstCity();
    // The site names of the city shown, in the cache's order.
    std::vector<std::string> siteNames() const;

    // A list a picker shows: the cities, or the sites of one city. The picker's OK names a row
    // of this list, never of the list as it may be by then (the choice reset meanwhile).
    struct Offer {
        std::vector<std::string> names;
        std::optional<std::string> sitesOf;  // none: the cities
    };
    Offer cityOffer() const { return {cities_, std::nullopt}; }
    Offer siteOffer() const { return {siteNames(), city_}; }

    // The member's pick of row `index` of a list shown. Picking the city shown changes nothing;
    // another city comes with its first site. A site applies only while its city is still the
    // one shown, and only names the cache holds are taken. Answers whether the choice changed.
    bool pick(const Offer& shown, size_t index);

    // The id of the site shown in the city shown, as the gateway sent it.
    std::optional<nlohmann::json> projectId() const;

private:
    bool pickCity(const std::string& city);
    bool pickSite(const std::string& site);
    std::string firstSiteOf(const std::string& city) const;

    std::vector<std::string> cities_;
    ProjectListData::CityProjectMap sites_;
    std::string city_;
    std::string site_;
};
