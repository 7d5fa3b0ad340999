#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/platformlibs/WalletApi.h"

namespace net {
class HttpResult;
}

// The wallet library where the program runs against the demo gateway: the member "pays" in the
// gateway's simulated wallet app. A payment posts the signed order string to the gateway's
// wallet simulation (at the app's gateway host) with what the member does there
// (PaymentSimulation), and the simulated wallet app answers as the real one does: it opens this
// app through its URL scheme with host "safepay" and the result in the URL. The app hands that
// URL back here (the application delegate does), and the result goes to the payment's callback;
// a URL that arrives with no payment waiting goes to the callback given with it. An answer lost
// once the payment may have been made (the connection broken, no answer in time) comes back as
// the wallet's "8000": its result not known yet, never a failure.
//
// One payment at a time, as in the real library: a new one replaces the one waiting, whose
// callback never runs. Main thread only.
class SimulatedWalletApi : public WalletApi,
                           public std::enable_shared_from_this<SimulatedWalletApi> {
public:
    static constexpr const char* kResultHost = "safepay";
    // The wallet's own codes for what it could not settle.
    static constexpr const char* kNetworkErrorStatus = "6002";
    // Its word for a payment whose result it does not know yet.
    static constexpr const char* kProcessingStatus = "8000";
    static constexpr const char* kFailedStatus = "4000";

    static std::shared_ptr<SimulatedWalletApi> create() {
        return std::make_shared<SimulatedWalletApi>();
    }

    void payOrder(const std::string& orderString, const std::string& fromScheme,
                  WalletResultCallback callback) override;
    void processOrderWithPaymentResult(const std::string& url,
                                       WalletResultCallback callback) override;

    bool isPaymentWaiting() const { return static_cast<bool>(pending_); }

    // "<scheme>://safepay/?<the result as JSON, percent-escaped>".
    static std::string resultUrl(const std::string& scheme, const nlohmann::json& result);
    // The result a "safepay" URL carries: {"resultStatus", "memo", "result"} as texts. None for
    // another host or a URL without a readable result.
    static std::optional<nlohmann::json> resultFromUrl(const std::string& url);

private:
    void didSettle(const std::string& scheme, net::HttpResult answer);

    WalletResultCallback pending_;
};
