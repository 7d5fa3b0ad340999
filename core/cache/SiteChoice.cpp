/*
 * Holds its own copy of the cached cities and per-city sites plus the names shown, so picks are
 * checked against that copy, not the live cache. load fills the copy; show, showFirstCity and pick
 * change only the shown names, and projectId looks the shown pair up in the copy.
 */
#include "core/cache/SiteChoice.h"

#include <algorithm>

bool SiteChoice::load(const std::function<void()>& ifEmpty) {
    auto& cache = ProjectListData::shareInstance();
    auto cities = cache.getCityListIfResultNullBlock(ifEmpty);
    // Rows that name no city give an empty list: that answers false too, but without running
    // ifEmpty, which only runs when there are no rows at all.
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

bool SiteChoice::pick(const Offer& shown, size_t index) {
    if (index >= shown.names.size()) return false;
    const std::string& name = shown.names[index];
    if (!shown.sitesOf) return pickCity(name);
    // An offer made for another city is stale: its row no longer names a site of the city shown.
    if (*shown.sitesOf != city_) return false;
    return pickSite(name);
}

bool SiteChoice::pickCity(const std::string& city) {
    if (city == city_ || std::find(cities_.begin(), cities_.end(), city) == cities_.end()) {
        return false;
    }
    // Switching city resets the site, so the pair shown always belongs together.
    show(city, firstSiteOf(city));
    return true;
}

bool SiteChoice::pickSite(const std::string& site) {
    const auto* sites = sites_.find(city_);
    if (site == site_ || !sites || !sites->contains(site)) return false;
    site_ = site;
    return true;
}

std::optional<nlohmann::json> SiteChoice::projectId() const {
    const auto* sites = sites_.find(city_);
    if (!sites || site_.empty()) return std::nullopt;
    return sites->get(site_);
}

std::string SiteChoice::firstSiteOf(const std::string& city) const {
    const auto* sites = sites_.find(city);
    // The first site is the one the row scan met first for this city.
    if (!sites || sites->empty()) return "";
    return sites->begin()->first;
}
