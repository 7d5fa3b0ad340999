#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Result.h"

// The order handed to the wallet app: twelve fields written key="value" and joined by "&", in a
// fixed order, then signed. The wallet reads the text as it is, without escaping, so a value
// holding a double quote would end its field early and let the rest pose as fields of its own:
// such an order is refused.
struct WalletOrder {
    static constexpr const char* kBody = "product.body";
    static constexpr const char* kService = "mobile.securitypay.pay";
    static constexpr const char* kPaymentType = "1";
    static constexpr const char* kInputCharset = "utf-8";
    static constexpr const char* kItBPay = "30m";

    std::optional<std::string> partner;     // "partner_id" of the pay information
    std::optional<std::string> sellerId;    // "seller_id"
    std::optional<std::string> outTradeNo;  // the bill
    std::optional<std::string> subject;     // the pay screen's subject
    std::optional<int64_t> totalFeeCents;   // the bill's amount
    std::optional<std::string> notifyUrl;   // "return_url"
    std::optional<std::string> showUrl;     // the wallet service's mobile site (a setting)

    // The order text, a field without a value left out with its "&". An Error naming the field
    // when a value holds a double quote.
    foundation::Result<std::string> orderText() const;

    // The text handed to the wallet: the order text, then the signature (base64, escaped for a
    // URL) and its type, each between double quotes.
    static std::string signedOrder(const std::string& orderText,
                                   const std::string& signatureBase64);
};
