#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// The services marketplace: vendors by category, city and filter, and one vendor's page.
class VendorServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
