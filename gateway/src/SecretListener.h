#pragma once

#include <functional>
#include <string>

namespace gateway {

// Told of each secret the gateway hands out (a login code, an access token, a card
// transaction number, the wallet's signing key), for tests that look for them where they must
// never appear: the client's output, its log and its files.
using SecretListener = std::function<void(const std::string& secret)>;

}  // namespace gateway
