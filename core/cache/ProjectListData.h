#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/OrderedMap.h"

// The gateway's site list (QN_APP_PROJECT_LIST), kept for the life of the process, and what the
// screens derive from it: cities, city ids, sites per city, site pictures; plus the city and site
// the member chose last. One instance; main thread only after it is made.
class ProjectListData {
public:
    using CityList = std::vector<std::string>;
    using SiteMap = OrderedMap<nlohmann::json>;                // site name -> site id as sent
    using CityProjectMap = OrderedMap<SiteMap>;                // city name -> its sites
    using CityIdMap = OrderedMap<nlohmann::json>;              // city name -> city id as sent
    using ImageUrlMap = OrderedMap<std::vector<std::string>>;  // site name -> picture URLs

    static ProjectListData& shareInstance();
    ProjectListData(const ProjectListData&) = delete;
    ProjectListData& operator=(const ProjectListData&) = delete;

    // Stores a copy of the rows (anything but a list counts as no rows). The city list is
    // derived again from the new rows, so it never names cities the rows no longer hold.
    void setProjectListResponseResults(const nlohmann::json& rows);

    // The cities in first-seen order; with no rows runs `ifEmpty` (when given) and answers none.
    std::optional<CityList> getCityListIfResultNullBlock(
        const std::function<void()>& ifEmpty = nullptr);
    std::optional<CityList> getCityListWithResponseResults(const nlohmann::json& rows);

    CityIdMap getCityDictionary() const;
    CityProjectMap getCityProjectDictionaryIfResultNullBlock(
        const std::function<void()>& ifEmpty = nullptr);
    CityProjectMap getCityProjectDictionaryWithResponseResults(const nlohmann::json& rows);
    CityProjectMap handelResponseResultsToGetCityProjectDictionary() const;
    ImageUrlMap getProjectImageUrlDic() const;

    const nlohmann::json& responseResults() const { return rows_; }
    const CityList& cityArray() const { return cityArray_; }
    const std::optional<std::string>& nowHomePageSelectedCityName() const { return selectedCity_; }
    void setNowHomePageSelectedCityName(std::optional<std::string> city) {
        selectedCity_ = std::move(city);
    }
    const std::optional<std::string>& nowHomePageSelectedProjectName() const {
        return selectedProject_;
    }
    void setNowHomePageSelectedProjectName(std::optional<std::string> site) {
        selectedProject_ = std::move(site);
    }
    nlohmann::json& nowHomePageSelectedCityAndProjectNameDic() { return selectedDic_; }

    // Back to the state of a cold start (tests).
    void reset();

private:
    ProjectListData() = default;
    nlohmann::json rows_ = nlohmann::json::array();
    CityList cityArray_;
    std::optional<std::string> selectedCity_;
    std::optional<std::string> selectedProject_;
    nlohmann::json selectedDic_ = nlohmann::json::object();
};
