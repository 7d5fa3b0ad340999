/*
 * Maps a tapped row of the site page to the booking step it starts, and writes the member's chosen
 * city and site into the shared site-list cache. stepForRow only reads its argument, while
 * recordChoice changes the cache and logs.
 */
#include "sites/sitepage/SitePageBooking.h"

#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "foundation/Json.h"
#include "foundation/Log.h"

namespace SitePageBooking {

// Row 6 gives the visit form with no product type and the login gate first; rows 0 and 1, negative
// rows and rows above 6 all give none.
std::optional<Step> stepForRow(int row) {
    switch (row) {
        case 2:
            return Step{kBookOffice, TempOffice};
        case 3:
            return Step{kBookOffice, OpenStation};
        case 4:
            return Step{kBookOffice, OfficeRoom};
        case 5:
            return Step{kMeetingRoom, MeetingRoom};
        case 6:
            return Step{kBookTour, std::nullopt, true};
        default:
            return std::nullopt;
    }
}

void recordChoice(const std::string& city, const nlohmann::json& site) {
    auto& cache = ProjectListData::shareInstance();
    auto name = foundation::Json::text(site, "project_name");
    cache.setNowHomePageSelectedCityName(city);
    cache.setNowHomePageSelectedProjectName(name);
    // A site row without a text name logs an empty project name.
    foundation::log("city_name={} and project_name={}", city, name.value_or(""));
}

}  // namespace SitePageBooking
