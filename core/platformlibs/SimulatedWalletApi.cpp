/*
 * Simulates the wallet app's round trip. payOrder keeps the callback in pending_ and posts the
 * order and the next wallet outcome to the gateway. didSettle turns the HTTP answer into a wallet
 * result and opens this app's own URL with it. When that URL comes back through
 * processOrderWithPaymentResult, resultFromUrl decodes it, and the waiting callback, or else the
 * one given with the URL, runs on the main loop. resultUrl writes the form that resultFromUrl
 * reads.
 */
#include "core/platformlibs/SimulatedWalletApi.h"

#include "core/config/AppSettings.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "core/platformlibs/UrlHost.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/UrlEncoding.h"
#include "net/HttpClient.h"
#include "net/UrlForLog.h"
#include "ui/Application.h"
#include "ui/WeakCallback.h"

namespace {

// Every result built here has the three keys as texts, with "result" empty.
nlohmann::json walletResult(const std::string& status, const std::string& memo) {
    return {{"resultStatus", status}, {"memo", memo}, {"result", ""}};
}

// Only the three texts the wallet reports pass on, each as a text.
nlohmann::json readResult(const nlohmann::json& answer) {
    // A missing or empty status becomes failure 4000 with an empty memo. A missing memo or result
    // becomes an empty text, and any keys beyond these three are dropped.
    auto status = foundation::Json::text(answer, "resultStatus");
    if (!status || status->empty()) return walletResult(SimulatedWalletApi::kFailedStatus, "");
    return {{"resultStatus", *status},
            {"memo", foundation::Json::text(answer, "memo").value_or("")},
            {"result", foundation::Json::text(answer, "result").value_or("")}};
}

}  // namespace

void SimulatedWalletApi::payOrder(const std::string& orderString, const std::string& fromScheme,
                                  WalletResultCallback callback) {
    // The outcome is used up at once, even if the request is never sent.
    std::string outcome = PaymentSimulation::shared().takeWalletOutcome();
    foundation::log("wallet: pay an order of {} characters in the simulated wallet ({})",
                    orderString.size(), outcome);
    // Stored before any early return, so even a failed serialisation reaches the callback. A
    // callback already waiting is replaced and never runs.
    pending_ = std::move(callback);
    auto body = foundation::Json::serialize({{"order", orderString}, {"outcome", outcome}});
    if (!body) {
        // Only a text that is no UTF-8 comes here; the wallet app would refuse it too.
        foundation::log("wallet: the order is no text: {}", body.error().describe());
        // The error goes through didSettle like a network answer, so the app still reopens through
        // its URL with a result.
        foundation::dispatchMain(ui::weakCallback(
            this, &SimulatedWalletApi::didSettle, fromScheme,
            net::HttpResult(net::HttpError{net::HttpErrorCode::InvalidRequest, "not UTF-8"})));
        return;
    }
    net::HttpRequest request{
        .method = "POST",
        .url = AppSettings::current()->gatewayHost() + PaymentSimulation::kWalletRoute,
        .headers = {{"Content-Type", "application/json; charset=utf-8"}},
        .body = std::move(*body),
    };
    // fromScheme is bound into the callback so that didSettle knows which scheme to open.
    net::HttpClient::shared().send(
        std::move(request), ui::weakCallback(this, &SimulatedWalletApi::didSettle, fromScheme));
}

void SimulatedWalletApi::didSettle(const std::string& scheme, net::HttpResult answer) {
    nlohmann::json result;
    // Checked in this order: a request that may have arrived gives 8000, an unreached one 6002,
    // and a non-200, unparsable or non-object body 4000. Only a well-formed object is read.
    if (!answer && foundation::mayHaveArrived(answer.error().toError())) {
        // The wallet's service may have taken the money: the wallet says it does not know yet,
        // as the real one does, never that the payment failed.
        foundation::log("wallet: the simulated wallet's answer was lost: {}",
                        answer.error().message);
        result = walletResult(kProcessingStatus, "正在处理中");
    } else if (!answer) {
        foundation::log("wallet: the simulated wallet was not reached: {}", answer.error().message);
        result = walletResult(kNetworkErrorStatus, "网络连接出错");
    } else if (auto parsed = foundation::Json::parse(answer->body);
               answer->status != 200 || !parsed || !parsed->is_object()) {
        foundation::log("wallet: the simulated wallet answered HTTP {} with no result",
                        answer->status);
        result = walletResult(kFailedStatus, "");
    } else {
        result = readResult(*parsed);
    }
    // The wallet app comes back to this app as the real one does: through its URL.
    std::string url = resultUrl(scheme, result);
    // The result reaches a callback only if the app routes this URL back to
    // processOrderWithPaymentResult. If openURL refuses it, pending_ stays set until the next
    // payment or URL.
    if (!ui::Application::shared().openURL(url, "wallet")) {
        foundation::log("wallet: the app did not take {}", net::urlForLog(url));
    }
}

void SimulatedWalletApi::processOrderWithPaymentResult(const std::string& url,
                                                       WalletResultCallback callback) {
    auto result = resultFromUrl(url);
    if (!result) {
        foundation::log("wallet: no payment result in {}", net::urlForLog(url));
        return;
    }
    // A waiting payment comes before the callback passed in. A moved-from std::function is left
    // unspecified, so pending_ is cleared explicitly, and a second URL then goes to its own
    // callback.
    WalletResultCallback deliver = pending_ ? std::move(pending_) : std::move(callback);
    pending_ = nullptr;
    // With neither callback set, the result is dropped.
    if (!deliver) return;
    // Delivered on a later main-loop turn, never from inside this call.
    foundation::dispatchMain(
        [deliver = std::move(deliver), result = std::move(*result)] { deliver(result); });
}

std::string SimulatedWalletApi::resultUrl(const std::string& scheme, const nlohmann::json& result) {
    // The result holds only texts the wallet wrote, so it always serialises.
    auto json = foundation::Json::serialize(result);
    // The "{}" fallback makes a URL that resultFromUrl rejects, since it has no resultStatus.
    std::string text = json ? *json : std::string("{}");
    return scheme + "://" + kResultHost + "/?" + foundation::UrlEncoding::percentEscape(text);
}

std::optional<nlohmann::json> SimulatedWalletApi::resultFromUrl(const std::string& url) {
    // The host comes from urlHost, so user information or a port in the URL does not stop a match.
    if (urlHost(url) != kResultHost) return std::nullopt;
    size_t query = url.find('?');
    if (query == std::string::npos) return std::nullopt;
    std::string_view escaped(url);
    escaped.remove_prefix(query + 1);
    // The fragment is cut off before unescaping so it never becomes part of the JSON text.
    if (size_t fragment = escaped.find('#'); fragment != std::string_view::npos) {
        escaped = escaped.substr(0, fragment);
    }
    auto text = foundation::UrlEncoding::percentUnescape(escaped);
    if (!text) return std::nullopt;
    auto parsed = foundation::Json::parse(*text);
    // A status that is not text rejects the URL here; an empty one passes and becomes 4000 in
    // readResult.
    if (!parsed || !parsed->is_object() || !foundation::Json::text(*parsed, "resultStatus")) {
        return std::nullopt;
    }
    return readResult(*parsed);
}
