#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// Orders from the contract to the cancellation: the lease contract, the quick order that makes
// an order and its bills, the member's order lists and order details, and cancelling.
class OrderServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
