#include "core/platformlibs/SimulatedCardPaymentApi.h"

#include "core/config/AppSettings.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"

bool SimulatedCardPaymentApi::startPay(const std::string& transactionNumber,
                                       const std::string& mode,
                                       const std::shared_ptr<ui::ViewController>&,
                                       std::weak_ptr<CardPaymentResultDelegate> delegate) {
    std::string outcome = PaymentSimulation::shared().takeCardOutcome();
    foundation::log("card: pay in the simulated card screen in mode \"{}\" ({})", mode, outcome);
    auto report = [delegate](const std::string& result) {
        if (auto alive = delegate.lock()) alive->unionPayResult(result);
    };
    auto body = foundation::Json::serialize({{"tn", transactionNumber}, {"outcome", outcome}});
    if (!body) {
        foundation::log("card: the transaction number is no text");
        foundation::dispatchMain([report] { report(kFailed); });
        return true;
    }
    net::HttpRequest request{
        .method = "POST",
        .url = AppSettings::current()->gatewayHost() + PaymentSimulation::kCardRoute,
        .headers = {{"Content-Type", "application/json; charset=utf-8"}},
        .body = std::move(*body),
    };
    net::HttpClient::shared().send(
        std::move(request), [report](net::HttpResult answer) { report(readResult(answer)); });
    return true;
}

std::string SimulatedCardPaymentApi::readResult(const net::HttpResult& answer) {
    if (!answer) {
        foundation::log("card: the simulated card screen was not reached: {}",
                        answer.error().message);
        return kFailed;
    }
    auto parsed = foundation::Json::parse(answer->body);
    auto result =
        answer->status == 200 && parsed ? foundation::Json::text(*parsed, "result") : std::nullopt;
    if (result != "success" && result != "cancel" && result != "fail") {
        foundation::log("card: the simulated card screen answered HTTP {} with no result",
                        answer->status);
        return kFailed;
    }
    return *result;
}
