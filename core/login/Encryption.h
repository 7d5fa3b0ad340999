#pragma once

#include <string>

// Digests of texts. The password digest is how a password travels to the gateway.
namespace encryption {

// base64 of SHA-1 over all the text's UTF-8 bytes (28 characters).
std::string sha1_base64(const std::string& text);
// SHA-1 as 40 lower-case hexadecimal digits.
std::string sha1(const std::string& text);
// MD5 as 32 lower-case hexadecimal digits.
std::string md5(const std::string& text);
// MD5 in base64 (24 characters).
std::string md5_base64(const std::string& text);

}  // namespace encryption
