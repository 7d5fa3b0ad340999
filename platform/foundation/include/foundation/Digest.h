#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Result.h"

namespace foundation {

// Digests and encodings over bytes held in std::string (raw bytes, not text).
class Digest {
public:
    static std::string sha1(std::string_view bytes);  // 20 raw bytes
    static std::string md5(std::string_view bytes);   // 16 raw bytes
    static std::string sha1Hex(std::string_view bytes);
    static std::string md5Hex(std::string_view bytes);

    static std::string hex(std::string_view bytes);  // lower-case, two digits a byte

    // Standard alphabet with "=" padding.
    static std::string base64Encode(std::string_view bytes);
    // The same text broken into lines of `lineLength` characters joined by `lineEnd` (none
    // after the last line), as mail and the phone platform's line option write it.
    static std::string base64EncodeLines(std::string_view bytes, size_t lineLength = 64,
                                         std::string_view lineEnd = "\r\n");
    // Strict: standard alphabet, length a multiple of 4, padding only at the end, no blanks.
    static std::optional<std::string> base64Decode(std::string_view text);

    // Bytes from the system's secure random source.
    static Result<std::string> randomBytes(size_t count);
};

}  // namespace foundation
