#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// The member centre's own lists: days left of the member's stay, the entry record, the floor
// managers of a site, the questions and answers, and the site visits booked under a phone.
class MemberCentreServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
