#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/platformlibs/WalletApi.h"
#include "foundation/RunLoop.h"

namespace testsupport {

// A wallet library that records every call (in its own order and, when given, in a journal
// shared with other doubles). A payment or a returning URL is answered with `result` on the
// next turn of the main loop when the test sets one, and not at all otherwise.
class RecordingWalletApi : public WalletApi {
public:
    explicit RecordingWalletApi(std::shared_ptr<std::vector<std::string>> journal = nullptr)
        : journal_(journal ? std::move(journal) : std::make_shared<std::vector<std::string>>()) {}

    struct Payment {
        std::string orderString;
        std::string fromScheme;
    };

    void payOrder(const std::string& orderString, const std::string& fromScheme,
                  WalletResultCallback callback) override {
        payments.push_back({orderString, fromScheme});
        journal_->push_back("wallet.payOrder");
        answer(std::move(callback));
    }
    void processOrderWithPaymentResult(const std::string& url,
                                       WalletResultCallback callback) override {
        processedUrls.push_back(url);
        journal_->push_back("wallet.processOrderWithPaymentResult " + url);
        answer(std::move(callback));
    }

    // Set up by the test.
    std::optional<nlohmann::json> result;

    // Recorded.
    std::vector<Payment> payments;
    std::vector<std::string> processedUrls;
    const std::vector<std::string>& journal() const { return *journal_; }

private:
    void answer(WalletResultCallback callback) {
        if (!result || !callback) return;
        foundation::dispatchMain(
            [callback = std::move(callback), value = *result] { callback(value); });
    }

    std::shared_ptr<std::vector<std::string>> journal_;
};

}  // namespace testsupport
