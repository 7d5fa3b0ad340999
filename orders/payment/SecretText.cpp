#include "orders/payment/SecretText.h"

#include <openssl/crypto.h>

void SecretText::wipe() {
    // The whole buffer: a text that shrank keeps its old bytes past its end.
    if (text_.capacity() > 0) OPENSSL_cleanse(text_.data(), text_.capacity());
    text_.clear();
}
