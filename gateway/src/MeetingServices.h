#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// Meeting rooms by the half hour: a site's opening hours of a day, the rooms free for a window,
// one room's amounts for a window, and the member's booked meetings. A room is booked through
// the quick order; once booked for a window it is no longer free for it.
class MeetingServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
