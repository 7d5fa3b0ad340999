/*
 * Simulates the wallet and card services, answering the way those payment libraries would. The
 * wallet path parses the signed order string and checks the signature, the merchant ids, the bill
 * and the fee before applying the member's chosen outcome. The card path redeems a transaction
 * number issued by QN_APP_PAY, settles it and records the answer so cardResult can repeat it. A
 * bill changes only when commerce.pay succeeds for a "success" outcome.
 */
#include "PaymentSimulation.h"

#include "Crypto.h"
#include "WalletKey.h"

namespace gateway {

namespace {

using nlohmann::json;

// Gives the value of one hex digit in either case, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two characters after it, so "%4" at the end is refused, as is any non-hex
        // digit.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

PaymentSimulation::Outcome wallet(const char* status, const std::string& memo,
                                  const std::string& result = {}) {
    // The JSON is the answer, and the second member is the status that gets logged: resultStatus
    // for the wallet, result for the card.
    return {{{"resultStatus", status}, {"memo", memo}, {"result", result}}, status};
}

PaymentSimulation::Outcome card(const char* result, const std::string& memo) {
    return {{{"result", result}, {"memo", memo}}, result};
}

// The outcome the member chose, "success" unless told; none for anything else.
std::optional<std::string> readOutcome(const json& request,
                                       std::initializer_list<const char*> allowed) {
    // A missing or null outcome means success. A non-string, or a name outside allowed, gives
    // none, which callers answer as a format error.
    auto it = request.find("outcome");
    if (it == request.end() || it->is_null()) return std::string("success");
    if (!it->is_string()) return std::nullopt;
    for (const char* name : allowed) {
        if (*it == name) return it->get<std::string>();
    }
    return std::nullopt;
}

// A missing field reads as an empty string rather than failing the lookup.
std::string field(const PaymentSimulation::SignedOrder& order, const char* key) {
    auto it = order.fields.find(key);
    return it == order.fields.end() ? std::string() : it->second;
}

}  // namespace

std::optional<PaymentSimulation::SignedOrder> PaymentSimulation::parseSignedOrder(
    std::string_view text) {
    static constexpr std::string_view kSign = "&sign=\"";
    static constexpr std::string_view kSignType = "&sign_type=\"RSA\"";
    // The last &sign=" is taken, and it must be followed by exactly the quoted signature and the
    // sign_type suffix; anything more makes the string invalid.
    std::size_t signAt = text.rfind(kSign);
    if (signAt == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(signAt + kSign.size());
    std::size_t close = rest.find('"');
    if (close == std::string_view::npos || rest.substr(close + 1) != kSignType) return std::nullopt;
    // The signature is percent-decoded, then base64-decoded to raw bytes. The order text is
    // everything before &sign, and that text is what gets verified.
    auto encoded = percentDecode(rest.substr(0, close));
    if (!encoded) return std::nullopt;
    auto signature = crypto::base64Decode(*encoded);
    if (!signature) return std::nullopt;

    SignedOrder order;
    order.orderText = std::string(text.substr(0, signAt));
    order.signature = std::move(*signature);
    std::string_view fields = order.orderText;
    std::size_t at = 0;
    // Walks key="value" pairs. A key must be non-empty and free of & and quotes, and a value runs
    // to the next quote. Pairs are joined by exactly one &, and a repeated key rejects the whole
    // string. a="1"&b="2" gives two fields; a="1"b="2" fails at the missing &.
    while (at < fields.size()) {
        std::size_t equals = fields.find("=\"", at);
        if (equals == std::string_view::npos || equals == at) return std::nullopt;
        std::string key(fields.substr(at, equals - at));
        if (key.find_first_of("&\"") != std::string::npos) return std::nullopt;
        std::size_t valueEnd = fields.find('"', equals + 2);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        std::string value(fields.substr(equals + 2, valueEnd - equals - 2));
        if (!order.fields.emplace(key, value).second) return std::nullopt;
        at = valueEnd + 1;
        if (at == fields.size()) break;
        if (fields[at] != '&') return std::nullopt;
        ++at;
    }
    // An empty order text gives no fields and is refused.
    if (order.fields.empty()) return std::nullopt;
    return order;
}

PaymentSimulation::Outcome PaymentSimulation::settleWallet(const json& request, World& world,
                                                           TimePoint now) {
    if (!request.is_object() || !request.contains("order") || !request["order"].is_string()) {
        return wallet("4000", "请求格式错误");
    }
    auto outcome = readOutcome(request, {"success", "processing", "fail", "cancel"});
    if (!outcome) return wallet("4000", "请求格式错误");
    auto order = parseSignedOrder(request["order"].get_ref<const std::string&>());
    if (!order) return wallet("4000", "订单格式错误");

    // The wallet looks at the order before the member sees it.
    Commerce& commerce = world.commerce();
    // Without a wallet key already made, every order fails the signature check with 4000.
    const WalletKey* key = commerce.walletKeyIfMade();
    if (key == nullptr || !key->verify(order->orderText, order->signature)) {
        return wallet("4000", "订单签名验证失败");
    }
    const Merchant& merchant = commerce.seed().merchant;
    if (field(*order, "partner") != merchant.partnerId ||
        field(*order, "seller_id") != merchant.sellerId) {
        return wallet("4000", "商户信息不符");
    }
    Bill* bill = commerce.bill(field(*order, "out_trade_no"));
    if (bill == nullptr || !commerce.payable(*bill)) return wallet("4000", "账单不存在或已支付");
    auto fee = money::parse(field(*order, "total_fee"));
    // total_fee must parse and equal the bill amount exactly in cents.
    if (!fee || *fee != bill->amount) return wallet("4000", "订单金额与账单不符");

    // All checks above run before the chosen outcome is looked at. So cancel (6001), fail (4000)
    // and processing (8000) are only answered for a valid order, and they leave the bill open.
    // Success pays with PayType::Wallet and answers 9000 with the order text plus a success flag.
    if (*outcome == "cancel") return wallet("6001", "用户中途取消");
    if (*outcome == "fail") return wallet("4000", "支付失败");
    if (*outcome == "processing") return wallet("8000", "正在处理中");
    if (auto refusal = commerce.pay(*bill, PayType::Wallet, world, localMinute(now))) {
        return wallet("4000", "支付失败");
    }
    return wallet("9000", "", order->orderText + "&success=\"true\"");
}

PaymentSimulation::Outcome PaymentSimulation::settleCard(const json& request, World& world,
                                                         TimePoint now) {
    if (!request.is_object() || !request.contains("tn") || !request["tn"].is_string()) {
        return card("fail", "请求格式错误");
    }
    auto outcome = readOutcome(request, {"success", "fail", "cancel"});
    if (!outcome) return card("fail", "请求格式错误");
    Commerce& commerce = world.commerce();
    const std::string& transaction = request["tn"].get_ref<const std::string&>();
    // A number that cannot be redeemed fails before the outcome is considered.
    auto billId = commerce.redeemTransaction(transaction);
    if (!billId) return card("fail", "交易流水号无效");
    Outcome settled = card("success", "");
    if (*outcome == "cancel") {
        settled = card("cancel", "用户取消支付");
    } else if (*outcome == "fail") {
        settled = card("fail", "银行卡支付失败");
    } else if (Bill* bill = commerce.bill(*billId);
               bill == nullptr || commerce.pay(*bill, PayType::Card, world, localMinute(now))) {
        settled = card("fail", "账单不存在或已支付");
    }
    // The outcome of every redeemed number is recorded, including cancel and fail, so cardResult
    // can repeat it.
    commerce.noteTransactionResult(transaction, settled.logged);
    return settled;
}

PaymentSimulation::Outcome PaymentSimulation::cardResult(const json& request, World& world,
                                                         TimePoint) {
    if (!request.is_object() || !request.contains("tn") || !request["tn"].is_string()) {
        return card("fail", "请求格式错误");
    }
    // The stored result is answered as it is; a number that was never settled answers "none".
    auto result = world.commerce().transactionResult(request["tn"].get<std::string>());
    if (!result) return {{{"result", "none"}, {"memo", "交易未完成"}}, "none"};
    return card(result->c_str(), "");
}

}  // namespace gateway
