#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// The signed-in member's own data: profile and phone change, portrait, password, feedback; and
// the about page's address.
class ProfileServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
