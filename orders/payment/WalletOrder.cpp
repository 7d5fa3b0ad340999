/*
 * Writes the wallet order text from the struct's fields in a fixed key order, skipping unset
 * fields. signedOrder then appends a signature made elsewhere over that exact text.
 */
#include "orders/payment/WalletOrder.h"

#include <utility>
#include <vector>

#include "core/util/MoneyFormat.h"
#include "foundation/UrlEncoding.h"

foundation::Result<std::string> WalletOrder::orderText() const {
    std::optional<std::string> fee;
    // The amount is written from whole cents by MoneyFormat::twoPlaces; an unset amount leaves
    // total_fee out.
    if (totalFeeCents) fee = MoneyFormat::twoPlaces(*totalFeeCents);
    const std::pair<const char*, std::optional<std::string>> fields[] = {
        {"partner", partner},
        {"seller_id", sellerId},
        {"out_trade_no", outTradeNo},
        {"subject", subject},
        {"body", kBody},
        {"total_fee", fee},
        {"notify_url", notifyUrl},
        {"service", kService},
        {"payment_type", kPaymentType},
        {"_input_charset", kInputCharset},
        {"it_b_pay", kItBPay},
        {"show_url", showUrl},
    };
    std::string text;
    for (const auto& [key, value] : fields) {
        if (!value) continue;
        // The check comes before anything is appended, so one quoted value refuses the whole order
        // instead of returning part of it.
        if (value->find('"') != std::string::npos) {
            return foundation::Error{
                "", 0, std::string("the value of \"") + key + "\" holds a double quote"};
        }
        // "&" goes only between written fields, so a skipped field leaves no empty pair. With only
        // partner p and subject s set, the text is partner="p"&subject="s".
        if (!text.empty()) text += "&";
        text += std::string(key) + "=\"" + *value + "\"";
    }
    return text;
}

std::string WalletOrder::signedOrder(const std::string& orderText,
                                     const std::string& signatureBase64) {
    // Base64 brings "+", "/" and "="; each is escaped ("%2B", "%2F", "%3D"), as every character
    // a URL does not allow is.
    return orderText + "&sign=\"" + foundation::UrlEncoding::percentEscape(signatureBase64) +
           "\"&sign_type=\"RSA\"";
}
