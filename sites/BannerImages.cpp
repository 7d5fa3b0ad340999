/*
 * Maps each row of a JSON array that has an "img_path" text to a full gateway URL, in row order;
 * input that is not an array yields nothing.
 */
#include "sites/BannerImages.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"

namespace BannerImages {

std::vector<std::string> urls(const nlohmann::json& rows) {
    std::vector<std::string> found;
    if (!rows.is_array()) return found;
    for (const auto& row : rows) {
        if (auto path = foundation::Json::text(row, "img_path")) {
            found.push_back(ServerPath::urlForPath(*path));
        }
    }
    return found;
}

}  // namespace BannerImages
