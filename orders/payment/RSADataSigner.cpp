/*
 * Decodes the base64 PKCS #8 key held in a SecretText, loads it through OpenSSL and rejects
 * anything but RSA. It then signs the text with SHA-1 through the EVP digest-sign calls and
 * returns the signature in base64. Each failing step returns its own Error reason.
 */
#include "orders/payment/RSADataSigner.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

#include "foundation/Digest.h"

namespace {

// Errors carry an empty domain and code 0, with only the reason text.
foundation::Error failure(std::string reason) {
    return foundation::Error{"", 0, std::move(reason)};
}

}  // namespace

foundation::Result<std::string> RSADataSigner::signString(std::string_view text,
                                                          const SecretText& privateKeyText) {
    const std::string& key = privateKeyText.value();
    // Line breaks (and any blanks) are how keys are written, not part of them.
    SecretText compact;
    // Reserving the full size up front keeps the appends below from reallocating, which would free
    // earlier buffers holding key bytes without wiping them.
    compact.value().reserve(key.size());
    for (char c : key) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact.value() += c;
    }
    auto decoded = foundation::Digest::base64Decode(compact.value());
    if (!decoded) return failure("the signing key is not base64");
    SecretText der(std::move(*decoded));

    // d2i_AutoPrivateKey advances this cursor past what it reads, so a separate pointer is handed
    // in rather than der's own data.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.value().data());
    // OpenSSL clears the private numbers when it frees the key.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.value().size())),
        &EVP_PKEY_free);
    if (!pkey) return failure("the signing key is no private key");
    if (EVP_PKEY_base_id(pkey.get()) != EVP_PKEY_RSA)
        return failure("the signing key is no RSA key");

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The first EVP_DigestSign, with a null buffer, only reports the signature's largest size into
    // length.
    if (!context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, pkey.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, bytes, text.size()) != 1) {
        return failure("the signature could not be made");
    }
    std::vector<unsigned char> signature(length);
    // The second call writes the signature and sets length to its real size, which the base64 step
    // uses.
    if (EVP_DigestSign(context.get(), signature.data(), &length, bytes, text.size()) != 1) {
        return failure("the signature could not be made");
    }
    return foundation::Digest::base64Encode(
        std::string_view(reinterpret_cast<const char*>(signature.data()), length));
}
