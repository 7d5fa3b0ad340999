#include "core/login/Encryption.h"

#include "foundation/Digest.h"

namespace encryption {

// All the bytes count: hashing only a prefix would let different non-ASCII passwords collide.
std::string sha1_base64(const std::string& text) {
    return foundation::Digest::base64Encode(foundation::Digest::sha1(text));
}

std::string sha1(const std::string& text) {
    return foundation::Digest::sha1Hex(text);
}

std::string md5(const std::string& text) {
    return foundation::Digest::md5Hex(text);
}

std::string md5_base64(const std::string& text) {
    return foundation::Digest::base64Encode(foundation::Digest::md5(text));
}

}  // namespace encryption
