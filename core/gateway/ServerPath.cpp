#include "core/gateway/ServerPath.h"

#include "foundation/Settings.h"

namespace ServerPath {

std::string urlForPath(const std::string& path) {
    return foundation::Settings::current()->gatewayHost() + path;
}

}  // namespace ServerPath
