/*
 * Computes SHA-1 and MD5 digests, secure random bytes and base64 encoding through OpenSSL, with
 * hand-written hex output and strict base64 decoding. Digests come back as raw bytes, and the Hex
 * variants pass them through hex. A failure shows as an empty string for digests, nullopt for
 * decoding and an Error for random bytes.
 */
#include "foundation/Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace foundation {

namespace {

std::string evpDigest(const EVP_MD* type, std::string_view bytes) {
    // Sized for the largest digest; size reports the bytes actually written, 20 for SHA-1 and 16
    // for MD5.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &size, type, nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(out), size);
}

// The standard alphabet only: '=', whitespace, '-' and '_' all give -1, which base64Decode
// rejects.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Digest::sha1(std::string_view bytes) {
    return evpDigest(EVP_sha1(), bytes);
}

std::string Digest::md5(std::string_view bytes) {
    return evpDigest(EVP_md5(), bytes);
}

std::string Digest::sha1Hex(std::string_view bytes) {
    return hex(sha1(bytes));
}

std::string Digest::md5Hex(std::string_view bytes) {
    return hex(md5(bytes));
}

std::string Digest::hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High nibble first, lowercase: byte 0xA5 becomes "a5".
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

std::string Digest::base64Encode(std::string_view bytes) {
    std::string out;
    // EVP_EncodeBlock takes an int length; encode in slices that are whole groups of 3.
    constexpr size_t kSlice = 3 * 1024 * 1024;
    // Each slice but the last is a multiple of 3 bytes, so only the last slice can end in padding
    // and the slices' encodings join into the encoding of the whole.
    for (size_t start = 0; start < bytes.size(); start += kSlice) {
        size_t length = std::min(kSlice, bytes.size() - start);
        // Four characters for every 3 bytes, rounded up, plus one for the NUL that EVP_EncodeBlock
        // writes; appending only `written` characters drops it. For 4 bytes that is 4 * 2 + 1 = 9.
        std::string part(4 * ((length + 2) / 3) + 1, '\0');
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(part.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data() + start),
                                      static_cast<int>(length));
        out.append(part.data(), static_cast<size_t>(written));
    }
    return out;
}

std::string Digest::base64EncodeLines(std::string_view bytes, size_t lineLength,
                                      std::string_view lineEnd) {
    std::string plain = base64Encode(bytes);
    // A lineLength of 0 means no breaks. lineEnd goes only between lines: a 10-character text with
    // lineLength 4 becomes "abcd", lineEnd, "efgh", lineEnd, "ij".
    if (lineLength == 0 || plain.size() <= lineLength) return plain;
    std::string out;
    out.reserve(plain.size() + plain.size() / lineLength * lineEnd.size());
    for (size_t start = 0; start < plain.size(); start += lineLength) {
        if (start > 0) out.append(lineEnd);
        out.append(plain, start, lineLength);
    }
    return out;
}

std::optional<std::string> Digest::base64Decode(std::string_view text) {
    // Only unbroken, padded text is accepted, so lines from base64EncodeLines must be joined
    // first; an empty text decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        // '=' counts as padding only at the end of the last group; anywhere else it fails
        // base64Value below.
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        int values[4];
        for (int k = 0; k < 4 - padding; ++k) {
            values[k] = base64Value(text[i + k]);
            if (values[k] < 0) return std::nullopt;
        }
        for (int k = 4 - padding; k < 4; ++k) values[k] = 0;
        // "QQ==" gives 0x410000, whose low 16 bits are zero, so it decodes to "A"; "QR==" gives
        // 0x411000 and is refused.
        unsigned group = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        // Bits that padding leaves over must be zero, or two texts would decode alike.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

Result<std::string> Digest::randomBytes(size_t count) {
    std::string out(count, '\0');
    // The count is checked before the cast to RAND_bytes's int; a count that is too large reports
    // the same reason as a failed source.
    if (count > static_cast<size_t>(INT_MAX) ||
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        return Error{.file = {}, .line = 0, .reason = "the secure random source failed"};
    return out;
}

}  // namespace foundation
