#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ServiceRegistry.h"

namespace gateway {

// The sites and what is shown about them: banner, site list, cities, sites of a city, one
// site's description, weekly prices, amenities and the code tables.
class SiteServices {
public:
    static void install(ServiceRegistry& registry);

    // [{"img_path": p}, ...], or null for none.
    static nlohmann::json pictureList(const std::optional<std::vector<std::string>>& paths);
    // The lowest monthly price of a site's groups ("from ... a month"); 0 without groups.
    static Cents headlinePrice(const Site& site);
};

}  // namespace gateway
