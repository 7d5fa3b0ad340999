/*
 * Keeps the cached city list, the map from each city to its sites, and the city and site now
 * shown. load() must succeed first: it copies both from ProjectListData, and it answers false and
 * keeps the earlier data when the city list is missing or empty. Picking a city moves the site to
 * that city's first entry. Picking a site looks only among the current city's names, and projectId
 * reads that site's id from the same map.
 */
#include "sites/SiteChoice.h"

bool SiteChoice::load(const std::function<void()>& ifEmpty) {
    auto& cache = ProjectListData::shareInstance();
    auto cities = cache.getCityListIfResultNullBlock(ifEmpty);
    if (!cities || cities->empty()) return false;
    cities_ = *cities;
    sites_ = cache.getCityProjectDictionaryIfResultNullBlock();
    return true;
}

void SiteChoice::show(std::string city, std::string site) {
    city_ = std::move(city);
    site_ = std::move(site);
}

void SiteChoice::showFirstCity() {
    if (cities_.empty()) return;
    show(cities_.front(), firstSiteOf(cities_.front()));
}

std::vector<std::string> SiteChoice::siteNames() const {
    const auto* sites = sites_.find(city_);
    return sites ? sites->keys() : std::vector<std::string>{};
}

bool SiteChoice::pickCity(size_t index) {
    // Both picks answer false for an index past the end or for the value already shown, so callers
    // redraw only on a change.
    if (index >= cities_.size() || cities_[index] == city_) return false;
    show(cities_[index], firstSiteOf(cities_[index]));
    return true;
}

bool SiteChoice::pickSite(size_t index) {
    auto names = siteNames();
    if (index >= names.size() || names[index] == site_) return false;
    site_ = names[index];
    return true;
}

std::optional<nlohmann::json> SiteChoice::projectId() const {
    const auto* sites = sites_.find(city_);
    if (!sites || site_.empty()) return std::nullopt;
    return sites->get(site_);
}

std::string SiteChoice::firstSiteOf(const std::string& city) const {
    const auto* sites = sites_.find(city);
    if (!sites || sites->empty()) return "";
    return sites->begin()->first;
}
