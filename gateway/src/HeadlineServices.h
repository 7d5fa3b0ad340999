#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// The operator's headlines, the suggested hot words and the headline search.
class HeadlineServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
