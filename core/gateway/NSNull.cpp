/*
 * Forwards the lookup to foundation::Json::member and adds no checks of its own.
 */
#include "core/gateway/NSNull.h"

#include "foundation/Json.h"

namespace NSNull {

const nlohmann::json* getObjectForKey(const nlohmann::json& dictionary, std::string_view key) {
    return foundation::Json::member(dictionary, key);
}

}  // namespace NSNull
