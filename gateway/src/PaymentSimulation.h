#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "World.h"

namespace gateway {

// The demo's wallet service and card-payment service. The app's stand-ins for the wallet
// library and the card plug-in post here what the real libraries would be handed, together with
// what the member does in the simulated wallet or card screen; the answer is what the library
// would report back. Only a settled payment changes a bill, exactly as QN_APP_ACCOUNT_PAY does.
class PaymentSimulation {
public:
    static constexpr const char* kWalletRoute = "/simulation/wallet";
    static constexpr const char* kCardRoute = "/simulation/card";
    static constexpr const char* kCardResultRoute = "/simulation/card/result";

    struct Outcome {
        nlohmann::json answer;
        std::string logged;  // for the request's log line
    };

    // {"order": the signed order string, "outcome": "success" (the default), "processing",
    // "fail" or "cancel"} -> {"resultStatus", "memo", "result"}. The order must carry the
    // signature of the key QN_APP_PAY handed out, this merchant, and a "total_fee" equal to
    // the open bill named by "out_trade_no", to the cent; otherwise "4000".
    static Outcome settleWallet(const nlohmann::json& request, World& world, TimePoint now);

    // {"tn": a transaction number of QN_APP_PAY, "outcome": "success" (the default), "fail" or
    // "cancel"} -> {"result": "success", "fail" or "cancel", "memo"}. A number is good once.
    static Outcome settleCard(const nlohmann::json& request, World& world, TimePoint now);
    // {"tn"} -> {"result": what settling that transaction answered, or "none" when it was never
    // settled, "memo"}: what the card plug-in asks when the answer to a payment was lost.
    static Outcome cardResult(const nlohmann::json& request, World& world, TimePoint now);

    // A wallet order string taken apart: key="value" fields joined by "&", then
    // &sign="<percent-escaped base64>"&sign_type="RSA".
    struct SignedOrder {
        std::string orderText;  // what was signed
        std::map<std::string, std::string> fields;
        std::string signature;  // raw bytes
    };
    static std::optional<SignedOrder> parseSignedOrder(std::string_view text);
};

}  // namespace gateway
