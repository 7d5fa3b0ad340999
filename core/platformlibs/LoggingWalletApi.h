#pragma once

#include "core/platformlibs/WalletApi.h"

// The program's wallet library where no wallet app exists: it writes each call to the log and
// answers as the library does without the wallet app. A payment fails with "4000" (the order
// could not be paid) on the next turn of the main loop; a returning URL is never the wallet's,
// so its callback does not run.
class LoggingWalletApi : public WalletApi {
public:
    static constexpr const char* kNotPaidStatus = "4000";

    void payOrder(const std::string& orderString, const std::string& fromScheme,
                  WalletResultCallback callback) override;
    void processOrderWithPaymentResult(const std::string& url,
                                       WalletResultCallback callback) override;
};
