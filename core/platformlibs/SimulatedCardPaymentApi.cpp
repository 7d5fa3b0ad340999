/*
 * Simulates the card screen over HTTP. startPay uses up the next card outcome, posts it with the
 * transaction number to the card route, and hands the parsed result to the delegate. If the answer
 * may have been lost after the post arrived, one follow-up post to the result route asks what
 * happened, and its answer is reported with no further retry. send builds every request and
 * reports a serialisation failure later, through the same callback as a network answer.
 */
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
                                       CardPaymentResultDelegate* delegate) {
    // Taken before anything is sent, so the choice is used up even if the request then fails.
    std::string outcome = PaymentSimulation::shared().takeCardOutcome();
    foundation::log("card: pay in the simulated card screen in mode \"{}\" ({})", mode, outcome);
    // The delegate is held weakly; if it is gone when the answer comes, the result is dropped.
    auto report = [delegate = ui::WeakDelegate(delegate)](const std::string& result) {
        if (auto alive = delegate.lock()) alive->unionPayResult(result);
    };
    send(PaymentSimulation::kCardRoute, {{"tn", transactionNumber}, {"outcome", outcome}},
         [report, transactionNumber](net::HttpResult answer) {
             // Only an error that may have reached the simulation leads to the follow-up. Any
             // other failure, and any answer, goes straight to readResult, which turns a failure
             // into "fail".
             if (!answer && foundation::mayHaveArrived(answer.error().toError())) {
                 foundation::log("card: the simulated card screen's answer was lost: {}",
                                 answer.error().message);
                 askWhatBecameOf(transactionNumber, report);
                 return;
             }
             report(readResult(answer));
         });
    // Always true; the outcome comes later through the delegate.
    return true;
}

void SimulatedCardPaymentApi::askWhatBecameOf(const std::string& transactionNumber, Report report) {
    foundation::log("card: ask the simulated card screen what became of the payment");
    // This answer is read and reported whatever it is; a second lost answer becomes "fail".
    send(PaymentSimulation::kCardResultRoute, {{"tn", transactionNumber}},
         [report](net::HttpResult answer) { report(readResult(answer)); });
}

void SimulatedCardPaymentApi::send(const char* route, nlohmann::json body,
                                   std::function<void(net::HttpResult)> answered) {
    auto text = foundation::Json::serialize(body);
    if (!text) {
        foundation::log("card: the transaction number is no text");
        // The error is delivered on a later main-loop turn, not inline, so the caller hears the
        // outcome only after startPay has returned.
        foundation::dispatchMain([answered] {
            answered(net::HttpError{net::HttpErrorCode::InvalidRequest, "not UTF-8"});
        });
        return;
    }
    net::HttpRequest request{
        .method = "POST",
        .url = AppSettings::current()->gatewayHost() + route,
        .headers = {{"Content-Type", "application/json; charset=utf-8"}},
        .body = std::move(*text),
    };
    net::HttpClient::shared().send(std::move(request), std::move(answered));
}

std::string SimulatedCardPaymentApi::readResult(const net::HttpResult& answer) {
    if (!answer) {
        foundation::log("card: the simulated card screen was not reached: {}",
                        answer.error().message);
        return kFailed;
    }
    auto parsed = foundation::Json::parse(answer->body);
    // A non-200 status or an unparsable body leaves result empty. A 200 carrying
    // {"result":"cancel"} gives "cancel".
    auto result =
        answer->status == 200 && parsed ? foundation::Json::text(*parsed, "result") : std::nullopt;
    // An empty optional compares unequal to each word, so it lands here too, as does any other
    // text such as "processing".
    if (result != "success" && result != "cancel" && result != "fail") {
        foundation::log("card: the simulated card screen answered HTTP {} with no result",
                        answer->status);
        return kFailed;
    }
    return *result;
}
