#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platformlibs/CardPaymentApi.h"
#include "foundation/RunLoop.h"
#include "ui/ViewController.h"

namespace testsupport {

// A card plug-in that records every payment started. It reports `result` on the next turn of
// the main loop when the test sets one; otherwise the payment waits until the test answers it.
class RecordingCardPaymentApi : public CardPaymentApi {
public:
    struct Payment {
        std::string transactionNumber;
        std::string mode;
        std::weak_ptr<ui::ViewController> from;
    };

    bool startPay(const std::string& transactionNumber, const std::string& mode,
                  const std::shared_ptr<ui::ViewController>& from,
                  CardPaymentResultDelegate* delegate) override {
        payments.push_back({transactionNumber, mode, from});
        waiting_ = delegate;
        if (result) answerPayment(*result);
        return true;
    }

    // Reports `value` to the payment waiting on the next turn of the main loop; false when none
    // waits.
    bool answerPayment(const std::string& value) {
        if (!waiting_) return false;
        foundation::dispatchMain([delegate = *waiting_, value] {
            if (auto alive = delegate.lock()) alive->unionPayResult(value);
        });
        waiting_.reset();
        return true;
    }

    // Set up by the test.
    std::optional<std::string> result;
    // Recorded.
    std::vector<Payment> payments;

private:
    std::optional<ui::WeakDelegate<CardPaymentResultDelegate>> waiting_;
};

}  // namespace testsupport
