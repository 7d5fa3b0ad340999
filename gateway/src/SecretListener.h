#pragma once

#include <functional>
#include <string>

namespace gateway {

// Told of each secret the gateway hands out (a login code, an access token, the wallet's signing
// key), for tests that look for them where they must never appear: the client's output, its log
// and its files. A card transaction number is no secret: it names a payment, as an order number
// does, and pays nothing by itself.
using SecretListener = std::function<void(const std::string& secret)>;

}  // namespace gateway
