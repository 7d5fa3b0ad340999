#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"

// What the booking form's Next sends on to the workplace groups: {"project_id",
// "checkin_date", "checkout_date", "temp"}, or why it may not go on (the reason is the alert's
// message). Checked in this order: a check-in date, a site with an id, a check-out date.
namespace WorkplaceSearch {

inline constexpr const char* kNoDateMessage = "还没选择预约日期";
inline constexpr const char* kNoSiteKey = "bookoffice.alert.nosite";
inline constexpr const char* kNoCheckoutKey = "bookoffice.alert.nocheckout";

struct Form {
    std::string checkinDate;                  // "yyyy-MM-dd", or "" before one is known
    std::string count;                        // the lease length as shown in its row
    std::optional<nlohmann::json> projectId;  // the id of the site shown, when the cache has it
    int productType = 0;                      // StationProductType
};

// The lease length of the row ("12" gives 12; anything else 0).
long countOf(const std::string& count);

foundation::Result<nlohmann::json> parameters(const Form& form);

}  // namespace WorkplaceSearch
