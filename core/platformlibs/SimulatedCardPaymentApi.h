#pragma once

#include <memory>
#include <string>

#include "core/platformlibs/CardPaymentApi.h"

namespace net {
class HttpResult;
}

// The card plug-in where the program runs against the demo gateway: the member "pays" in the
// gateway's simulated card screen. A payment posts the transaction number to the gateway's
// card simulation (at the app's gateway host) with what the member does there
// (PaymentSimulation), and its answer ("success", "cancel" or "fail") goes to the delegate as
// the real plug-in's would. No answer, or one that cannot be read, reports "fail".
// Main thread only.
class SimulatedCardPaymentApi : public CardPaymentApi,
                                public std::enable_shared_from_this<SimulatedCardPaymentApi> {
public:
    static constexpr const char* kFailed = "fail";

    static std::shared_ptr<SimulatedCardPaymentApi> create() {
        return std::make_shared<SimulatedCardPaymentApi>();
    }

    bool startPay(const std::string& transactionNumber, const std::string& mode,
                  const std::shared_ptr<ui::ViewController>& from,
                  std::weak_ptr<CardPaymentResultDelegate> delegate) override;

    // The plug-in's result in the simulation's answer: "success", "cancel" or "fail".
    static std::string readResult(const net::HttpResult& answer);
};
