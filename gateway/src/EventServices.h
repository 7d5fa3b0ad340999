#pragma once

#include <nlohmann/json.hpp>

#include "ServiceRegistry.h"

namespace gateway {

// The operator's events: those still to come, all of them, sign-up, and the events a phone
// number is signed up for.
class EventServices {
public:
    static void install(ServiceRegistry& registry);

    // One event as the carousel, the detail page and the member's event list read it.
    static nlohmann::json eventRecord(const Event& event, const ServiceContext& context);
};

}  // namespace gateway
