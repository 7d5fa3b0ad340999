#pragma once

#include "ServiceRegistry.h"

namespace gateway {

// Paying bills and the cash accounts: bill validation, what the wallet and the card plug-in
// need, payment from a balance, top-ups, the personal, company and order cash accounts and
// the consumption records.
class PaymentServices {
public:
    static void install(ServiceRegistry& registry);
};

}  // namespace gateway
