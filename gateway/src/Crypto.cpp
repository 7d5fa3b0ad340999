/*
 * Thin wrappers over libcrypto for base64, SHA-1 digests, random hex and comparison that runs in
 * time independent of content. A hand-written base64 decoder adds strict padding checks.
 * looksLikeDigest tests for the 28-character shape that sha1Base64 produces. The functions keep no
 * state.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace gateway::crypto {

std::string base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock writes a terminating NUL, hence the extra byte. For 20 input bytes the
    // buffer is 4*7+1 = 29 and length comes back 28.
    std::vector<unsigned char> encoded(4 * ((bytes.size() + 2) / 3) + 1);
    int length =
        EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(encoded.data()), static_cast<std::size_t>(length));
}

std::string sha1Base64(std::string_view bytes) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    // A 20-byte digest encodes to 28 characters ending in one "=", which is the shape
    // looksLikeDigest accepts.
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return base64Encode(std::string_view(reinterpret_cast<char*>(digest), SHA_DIGEST_LENGTH));
}

std::string randomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // A generator failure gives an empty text, so callers must treat empty as failure and never
    // use it as a token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(byteCount * 2);
    for (unsigned char b : bytes) {
        // High nibble first: byte 0x3c gives "3c".
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0f]);
    }
    return text;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // Only the lengths can be told apart by timing. The empty case returns before CRYPTO_memcmp is
    // handed possibly null pointers.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        clean.push_back(c);
    }
    // After line breaks are dropped, the text must form whole groups of four characters.
    if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            // "=" is accepted only in the last group and only in its final padding positions, so
            // "QQ==" passes and "Q=Q=" fails.
            bool padAllowed = i + 4 == clean.size() && k >= 4 - static_cast<int>(padding);
            if (c == '=') {
                if (!padAllowed) return std::nullopt;
                v[k] = 0;
            } else {
                v[k] = base64Value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        // Pad positions count as 0. For "QQ==" the triple is 0x410000, giving bytes 0x41 0 0, and
        // the resize below drops the two pad bytes, leaving "A".
        unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) |
                          unsigned(v[3]);
        out.push_back(static_cast<char>((triple >> 16) & 0xff));
        out.push_back(static_cast<char>((triple >> 8) & 0xff));
        out.push_back(static_cast<char>(triple & 0xff));
    }
    out.resize(out.size() - padding);
    return out;
}

bool looksLikeDigest(std::string_view text) {
    if (text.size() != 28 || text.back() != '=') return false;
    // Checks the first 27 characters against the base64 alphabet; the last was checked to be "=".
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (base64Value(text[i]) < 0) return false;
    }
    return true;
}

}  // namespace gateway::crypto
