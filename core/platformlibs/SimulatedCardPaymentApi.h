#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/platformlibs/CardPaymentApi.h"

namespace net {
class HttpResult;
}

// The card plug-in where the program runs against the demo gateway: the member "pays" in the
// gateway's simulated card screen. A payment posts the transaction number to the gateway's
// card simulation (at the app's gateway host) with what the member does there
// (PaymentSimulation), and its answer ("success", "cancel" or "fail") goes to the delegate as
// the real plug-in's would. An answer lost once the payment may have been settled (the
// connection broken, no answer in time) is not taken for a failure: the plug-in asks the
// simulation once what became of the transaction, and reports that. No answer, or one that cannot
// be read, reports "fail". Main thread only.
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

private:
    using Report = std::function<void(const std::string&)>;
    static void send(const char* route, nlohmann::json body,
                     std::function<void(net::HttpResult)> answered);
    static void askWhatBecameOf(const std::string& transactionNumber, Report report);
};
