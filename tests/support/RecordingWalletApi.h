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
// next turn of the main loop when the test sets one; otherwise a payment waits until the test
// answers it (answerPayment), as the wallet app does until the member comes back.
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
        if (result) {
            answer(std::move(callback));
        } else {
            waiting_ = std::move(callback);
        }
    }
    void processOrderWithPaymentResult(const std::string& url,
                                       WalletResultCallback callback) override {
        processedUrls.push_back(url);
        journal_->push_back("wallet.processOrderWithPaymentResult " + url);
        answer(std::move(callback));
    }

    // Set up by the test.
    std::optional<nlohmann::json> result;

    // Answers the payment waiting (the last one made without `result`) on the next turn of the
    // main loop; false when none waits.
    bool answerPayment(const nlohmann::json& value) {
        if (!waiting_) return false;
        foundation::dispatchMain([callback = std::move(waiting_), value] { callback(value); });
        waiting_ = nullptr;
        return true;
    }
    bool isPaymentWaiting() const { return static_cast<bool>(waiting_); }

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
    WalletResultCallback waiting_;
};

}  // namespace testsupport
