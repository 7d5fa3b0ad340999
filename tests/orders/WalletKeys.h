#pragma once

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Digest.h"
#include "foundation/UrlEncoding.h"

// An RSA key pair made for one test, as the demo gateway makes its own: the private half as the
// gateway hands it out (PKCS #8, base64 in lines of 64), the public half to check signatures.
class WalletKeys {
public:
    WalletKeys()
        : key_(EVP_RSA_gen(1024), &EVP_PKEY_free), privateKeyText_(pkcs8Text(key_.get())) {}

    const std::string& privateKeyText() const { return privateKeyText_; }

    // A private key that is no RSA key, in the same form.
    static std::string ellipticKeyText() {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"),
                                                                &EVP_PKEY_free);
        return pkcs8Text(key.get());
    }

    // Whether `signatureBase64` is this key's RSA signature with SHA-1 over `message`.
    bool verify(std::string_view message, std::string_view signatureBase64) const {
        auto signature = foundation::Digest::base64Decode(signatureBase64);
        if (!signature) return false;
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
        return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) == 1 &&
               EVP_DigestVerify(
                   context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                   signature->size(), reinterpret_cast<const unsigned char*>(message.data()),
                   message.size()) == 1;
    }

    // Takes a signed wallet order apart: the text that was signed and its signature in base64.
    struct SignedOrder {
        std::string orderText;
        std::string signatureBase64;
    };
    static std::optional<SignedOrder> split(const std::string& signedOrder) {
        const std::string sign = "&sign=\"";
        const std::string type = "\"&sign_type=\"RSA\"";
        size_t at = signedOrder.rfind(sign);
        if (at == std::string::npos || signedOrder.size() < type.size() ||
            signedOrder.compare(signedOrder.size() - type.size(), type.size(), type) != 0) {
            return std::nullopt;
        }
        std::string escaped = signedOrder.substr(
            at + sign.size(), signedOrder.size() - type.size() - at - sign.size());
        auto signature = foundation::UrlEncoding::percentUnescape(escaped);
        if (!signature) return std::nullopt;
        return SignedOrder{signedOrder.substr(0, at), *signature};
    }

private:
    static std::string pkcs8Text(EVP_PKEY* key) {
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
        unsigned char* der = nullptr;
        int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
        std::string base64 = foundation::Digest::base64Encode(
            std::string_view(reinterpret_cast<const char*>(der), static_cast<size_t>(length)));
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(info);
        std::string text;
        for (size_t at = 0; at < base64.size(); at += 64) text += base64.substr(at, 64) + "\n";
        return text;
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    std::string privateKeyText_;
};
