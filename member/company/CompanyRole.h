#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a row of the company's members list is to the viewer, and what the viewer may do.
//
// The viewer administers the company only when the list shows their own row ("is_myself" "Y")
// with the administrator level ("member_level" "1"). Until that row has been seen, and when it
// says anything else, the viewer gets the ordinary view: plain cards, no add or remove buttons.
// The gateway refuses a non-administrator in any case; the rule keeps the screens from offering
// what would be refused.
namespace CompanyRole {

enum class RowKind {
    OwnAdministrator,
    OwnOrdinary,
    OtherOrdinary,
    OtherAdministrator,
    // Values other than "Y"/"N" and "0"/"1" (or missing): nothing is offered for such a row.
    Unknown,
};

// The two buttons a row's menu may have, by their index in the menu.
enum class MenuAction { ToggleAdministrator = 0, Remove = 1 };

RowKind kindOf(const nlohmann::json& member);

// True only when `members` (a list of member records) holds the viewer's own row and every
// own row in it has the administrator level.
bool viewerAdministers(const nlohmann::json& members);

// The menu of a row as an administrator sees it: for their own administrator row one button
// that steps down, for another member a toggle and a removal, for any other row none.
std::vector<std::string> menuTitles(const nlohmann::json& member);

// The level the toggle sends for the row: "1" for an ordinary member, "0" for an administrator.
std::string toggledLevel(const nlohmann::json& member);

}  // namespace CompanyRole
