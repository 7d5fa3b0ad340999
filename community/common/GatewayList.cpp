/*
 * Passes a gateway value through only when it is an array whose entries are all objects; an empty
 * array also passes.
 */
#include "community/common/GatewayList.h"

namespace GatewayList {

std::optional<nlohmann::json> objects(const nlohmann::json* value) {
    if (!value || !value->is_array()) return std::nullopt;
    for (const auto& entry : *value) {
        if (!entry.is_object()) return std::nullopt;
    }
    return *value;
}

}  // namespace GatewayList
