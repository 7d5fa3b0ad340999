/*
 * Joins the configured gateway host and the path, reading the settings on every call.
 */
#include "core/gateway/ServerPath.h"

#include "core/config/AppSettings.h"

namespace ServerPath {

std::string urlForPath(const std::string& path) {
    return AppSettings::current()->gatewayHost() + path;
}

}  // namespace ServerPath
