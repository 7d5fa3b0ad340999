#pragma once

#include <nlohmann/json.hpp>

#include "Pricing.h"
#include "ServiceRegistry.h"

namespace gateway {

// Desk and office booking up to the priced choice, and site visits: bookable dates, product
// classes, free workplace groups, workplace details, the price of a choice, visit requests.
class BookingServices {
public:
    static void install(ServiceRegistry& registry);

    // One workplace as QN_APP_PRODUCT_INFO_QRY lists it.
    static nlohmann::json productRow(const World& world, const ProductRef& ref, bool byDay);
};

}  // namespace gateway
