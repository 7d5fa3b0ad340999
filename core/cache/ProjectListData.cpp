/*
 * Keeps the gateway's site rows and derives lookup maps from them on demand. The city list is
 * built lazily by getCityListIfResultNullBlock and cached in cityArray_ until new rows are stored,
 * which clears it. The per-city site map walks that cached list rather than the rows' cities, so
 * it must be built after the city list. The city ids and picture URLs are scanned from the rows
 * afresh on every call.
 */
#include "core/cache/ProjectListData.h"

#include <algorithm>

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"

ProjectListData& ProjectListData::shareInstance() {
    static ProjectListData instance;
    return instance;
}

void ProjectListData::reset() {
    rows_ = nlohmann::json::array();
    cityArray_.clear();
    selectedCity_.reset();
    selectedProject_.reset();
    selectedDic_ = nlohmann::json::object();
}

void ProjectListData::setProjectListResponseResults(const nlohmann::json& rows) {
    // A body that is not a list (an object, null, a text) is stored as an empty list, so every
    // later scan meets an array.
    rows_ = rows.is_array() ? rows : nlohmann::json::array();
    cityArray_.clear();
}

std::optional<ProjectListData::CityList> ProjectListData::getCityListIfResultNullBlock(
    const std::function<void()>& ifEmpty) {
    if (rows_.empty()) {
        if (ifEmpty) ifEmpty();
        return std::nullopt;
    }
    // The cached list is only rebuilt after setProjectListResponseResults clears it; when rows
    // exist but none names a city, the empty list is worked out again on each call.
    if (!cityArray_.empty()) return cityArray_;
    CityList cities;
    for (const auto& row : rows_) {
        auto city = foundation::Json::text(row, "city_name");
        if (!city) continue;
        // A linear search keeps first-seen order: rows for Beijing, Shanghai, Beijing give
        // [Beijing, Shanghai].
        if (std::find(cities.begin(), cities.end(), *city) == cities.end()) cities.push_back(*city);
    }
    cityArray_ = cities;
    return cityArray_;
}

std::optional<ProjectListData::CityList> ProjectListData::getCityListWithResponseResults(
    const nlohmann::json& rows) {
    setProjectListResponseResults(rows);
    return getCityListIfResultNullBlock();
}

ProjectListData::CityIdMap ProjectListData::getCityDictionary() const {
    CityIdMap ids;
    for (const auto& row : rows_) {
        auto city = foundation::Json::text(row, "city_name");
        if (!city) continue;
        const nlohmann::json* id = foundation::Json::member(row, "city_id");
        if (id) ids.set(*city, *id);
    }
    return ids;
}

ProjectListData::CityProjectMap ProjectListData::getCityProjectDictionaryIfResultNullBlock(
    const std::function<void()>& ifEmpty) {
    // Called for its side effect of filling cityArray_, which the next call walks; with no rows
    // the list stays empty and so does the map.
    getCityListIfResultNullBlock(ifEmpty);
    return handelResponseResultsToGetCityProjectDictionary();
}

ProjectListData::CityProjectMap ProjectListData::getCityProjectDictionaryWithResponseResults(
    const nlohmann::json& rows) {
    setProjectListResponseResults(rows);
    return getCityProjectDictionaryIfResultNullBlock();
}

ProjectListData::CityProjectMap ProjectListData::handelResponseResultsToGetCityProjectDictionary()
    const {
    CityProjectMap result;
    for (const auto& city : cityArray_) {
        SiteMap sites;
        for (const auto& row : rows_) {
            // A row without a city_name text compares as none and is skipped; a row lacking a
            // project name or id leaves that site out.
            if (foundation::Json::text(row, "city_name") != city) continue;
            auto site = foundation::Json::text(row, "project_name");
            const nlohmann::json* id = foundation::Json::member(row, "project_id");
            if (!site || !id) continue;
            sites.set(*site, *id);
        }
        result.set(city, std::move(sites));
    }
    return result;
}

ProjectListData::ImageUrlMap ProjectListData::getProjectImageUrlDic() const {
    ImageUrlMap pictures;
    for (const auto& row : rows_) {
        auto site = foundation::Json::text(row, "project_name");
        const nlohmann::json* images = foundation::Json::list(row, "project_large_imgs");
        if (!site || !images) continue;
        std::vector<std::string> urls;
        // Entries without an img_path text are skipped, so a site whose pictures all lack paths
        // still gets an empty list.
        for (const auto& entry : *images) {
            if (auto path = foundation::Json::text(entry, "img_path")) {
                urls.push_back(ServerPath::urlForPath(*path));
            }
        }
        pictures.set(*site, std::move(urls));
    }
    return pictures;
}
