#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// The few digests and random values the gateway needs, over OpenSSL's libcrypto.
namespace crypto {

// base64 of SHA-1 over the bytes: the password digest form the app sends (28 characters).
std::string sha1Base64(std::string_view bytes);

// 2 * byteCount lower-case hex digits from RAND_bytes; empty when the generator fails.
std::string randomHex(std::size_t byteCount);

// Equality that takes the same time wherever the texts differ (for digests and tokens).
bool constantTimeEquals(std::string_view a, std::string_view b);

// Standard base64 of the bytes, one line.
std::string base64Encode(std::string_view bytes);

// Standard base64 with line breaks (CR, LF) ignored; none when it is not valid base64.
std::optional<std::string> base64Decode(std::string_view text);

// True for a text shaped like a password digest: 28 base64 characters ending in "=".
bool looksLikeDigest(std::string_view text);

}  // namespace crypto
}  // namespace gateway
