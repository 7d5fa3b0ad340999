/*
 * Creates a 2048-bit RSA key pair in memory, turns its private half into base64 PKCS #8 text
 * wrapped at 64 characters, and checks SHA-1 RSA signatures with the public half. The constructor
 * is private, so generate is the only way to get an instance. generate puts the EVP_PKEY inside
 * the Key holder first, so the Key destructor frees it on every early return. The private text and
 * the intermediate buffers are wiped before their memory is released.
 */
#include "WalletKey.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "Crypto.h"

namespace gateway {

namespace {
constexpr unsigned kKeyBits = 2048;
constexpr std::size_t kLineLength = 64;
}  // namespace

struct WalletKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

WalletKey::WalletKey(std::unique_ptr<Key> key, std::string privateKeyText)
    : key_(std::move(key)), privateKeyText_(std::move(privateKeyText)) {}

WalletKey::~WalletKey() {
    // The private half was handed out on purpose, but need not linger in freed memory.
    OPENSSL_cleanse(privateKeyText_.data(), privateKeyText_.size());
}

std::unique_ptr<WalletKey> WalletKey::generate() {
    auto key = std::make_unique<Key>();
    key->pkey = EVP_RSA_gen(kKeyBits);
    if (key->pkey == nullptr) return nullptr;

    // The info structure is freed straight after encoding and before the length check, so a failed
    // encoding does not leak it.
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key->pkey);
    if (info == nullptr) return nullptr;
    unsigned char* der = nullptr;
    int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    PKCS8_PRIV_KEY_INFO_free(info);
    if (length <= 0) return nullptr;
    std::string encoded =
        crypto::base64Encode(std::string_view(reinterpret_cast<char*>(der), length));
    // The DER bytes are the private key itself, so they are zeroed as they are freed.
    OPENSSL_clear_free(der, static_cast<std::size_t>(length));

    std::string text;
    // An encoded string of 130 characters becomes lines of 64, 64 and 2, joined by newlines with
    // no newline at the end.
    for (std::size_t i = 0; i < encoded.size(); i += kLineLength) {
        if (i > 0) text += '\n';
        text += encoded.substr(i, kLineLength);
    }
    // Only the wrapped text keeps the key from here on, so the unwrapped copy is wiped.
    OPENSSL_cleanse(encoded.data(), encoded.size());
    return std::unique_ptr<WalletKey>(new WalletKey(std::move(key), std::move(text)));
}

bool WalletKey::verify(std::string_view message, std::string_view signature) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr) return false;
    // Each step must return exactly 1. A wrong signature gives 0 and an error gives a negative
    // value, so both count as false. The context is freed on both paths.
    bool good =
        EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key_->pkey) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                         message.size()) == 1;
    EVP_MD_CTX_free(context);
    return good;
}

}  // namespace gateway
