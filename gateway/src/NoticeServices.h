#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// The signed-in member's notices: the paged list (newest first) and removal.
class NoticeServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
