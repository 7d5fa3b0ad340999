#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// The wallet's result: "resultStatus" ("9000" paid, "8000" processing, "6001" cancelled, other
// codes failed), "memo" and "result", each a text as the wallet sends it.
using WalletResultCallback = std::function<void(const nlohmann::json& resultDic)>;

// The app's side of the wallet client library: paying a signed order string in the wallet app,
// and the wallet app's result when it reopens this app through the URL scheme.
//
// The process uses one instance, `current()`; tests put a recording one in its place. Main
// thread only; callbacks come later on the main thread, never from inside the call.
class WalletApi {
public:
    virtual ~WalletApi() = default;

    // Hands the signed order to the wallet app; `fromScheme` is how the wallet comes back.
    virtual void payOrder(const std::string& orderString, const std::string& fromScheme,
                          WalletResultCallback callback) = 0;
    // Reads the result out of a URL with which the wallet app reopened this app; the callback
    // runs only when the URL carried one.
    virtual void processOrderWithPaymentResult(const std::string& url,
                                               WalletResultCallback callback) = 0;

    // The logging stand-in until another instance is set.
    static std::shared_ptr<WalletApi> current();
    // Null puts the logging stand-in back.
    static void setCurrent(std::shared_ptr<WalletApi> api);
};
