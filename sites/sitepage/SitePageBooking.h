#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What a tap on a row of the site page starts. The page records the choice of city and site
// for every row (the booking screens read it when their views load), then opens the row's
// screen by class name: the booking form for the three workplace kinds, the meeting-room
// search, the site-visit form behind the login gate.
namespace SitePageBooking {

inline constexpr const char* kBookOffice = "BookOfficeViewController";
inline constexpr const char* kMeetingRoom = "MeetingRoomViewController";
inline constexpr const char* kBookTour = "BookTourViewController";

struct Step {
    std::string screen;                  // the class name to make
    std::optional<int32_t> productType;  // written after the screen is made; none: kept
    bool needsSignIn = false;            // the login gate comes first
};

// Rows 2 to 6 start a step; rows 0 and 1 none.
std::optional<Step> stepForRow(int row);

// The site-list cache's chosen city and site: `city`, and the site row's "project_name" (none
// when it has no text name).
void recordChoice(const std::string& city, const nlohmann::json& site);

}  // namespace SitePageBooking
