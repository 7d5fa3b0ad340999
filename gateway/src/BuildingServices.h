#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// On site: opening a door from its scanned code, and repair reports.
class BuildingServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
