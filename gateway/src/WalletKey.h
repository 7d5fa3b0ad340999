#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace gateway {

// The RSA key pair of the demo's wallet merchant, made when the gateway first needs it and kept
// only in memory: the private half goes to the app for signing wallet orders (that is how the
// app signs them), the public half checks what the wallet simulation is asked to settle.
class WalletKey {
public:
    // None when the random generator or the key generation fails.
    static std::unique_ptr<WalletKey> generate();
    ~WalletKey();
    WalletKey(const WalletKey&) = delete;
    WalletKey& operator=(const WalletKey&) = delete;

    // The private key in PKCS #8 form (DER), base64 in lines of 64 characters.
    const std::string& privateKeyText() const { return privateKeyText_; }

    // An RSA signature with SHA-1 (PKCS #1 v1.5) over the message, by the private half.
    bool verify(std::string_view message, std::string_view signature) const;

private:
    struct Key;
    explicit WalletKey(std::unique_ptr<Key> key, std::string privateKeyText);

    std::unique_ptr<Key> key_;
    std::string privateKeyText_;
};

}  // namespace gateway
