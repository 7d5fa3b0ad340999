#pragma once

#include <string_view>

#include "foundation/Result.h"
#include "orders/payment/SecretText.h"

// Signs a wallet order with the private key the gateway hands out for it: an RSA signature with
// SHA-1 (PKCS #1 v1.5) over the text's UTF-8 bytes, in base64 without line breaks.
//
// The key is the base64 text of a PKCS #8 private key, possibly in lines. It serves this one
// signature: the caller keeps it in a SecretText, and every copy made here (the compacted text,
// the decoded bytes, OpenSSL's key) is wiped before the call returns. Errors say what failed,
// never the key.
class RSADataSigner {
public:
    static foundation::Result<std::string> signString(std::string_view text,
                                                      const SecretText& privateKeyText);
};
