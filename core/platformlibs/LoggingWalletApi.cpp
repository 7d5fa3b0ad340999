/*
 * Logs each wallet call; payOrder answers with a "4000" result on the main loop, and a returning
 * URL is only logged.
 */
#include "core/platformlibs/LoggingWalletApi.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "net/UrlForLog.h"

void LoggingWalletApi::payOrder(const std::string& orderString, const std::string& fromScheme,
                                WalletResultCallback callback) {
    // The order string is signed for one payment: its length tells enough.
    foundation::log("wallet: pay an order of {} characters, return to \"{}\"", orderString.size(),
                    fromScheme);
    // With no callback, nothing is posted.
    if (!callback) return;
    foundation::dispatchMain([callback = std::move(callback)] {
        // The answer has three keys: resultStatus "4000", a memo and an empty result.
        callback(nlohmann::json{{"resultStatus", kNotPaidStatus},
                                {"memo", "wallet app not installed"},
                                {"result", ""}});
    });
}

void LoggingWalletApi::processOrderWithPaymentResult(const std::string& url, WalletResultCallback) {
    // The URL passes through urlForLog before logging, and the callback is dropped without being
    // called.
    foundation::log("wallet: no payment result in {}", net::urlForLog(url));
}
