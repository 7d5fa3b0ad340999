#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// A company's members as its administrators keep them: the paged list (the caller's own row
// first), removal, and addition or change. Only an administrator of the company may change it.
class CompanyMemberServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
