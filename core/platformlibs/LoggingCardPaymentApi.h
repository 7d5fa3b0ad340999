#pragma once

#include "core/platformlibs/CardPaymentApi.h"

// The card plug-in where none is installed: it writes each call to the log and reports the
// payment failed ("fail") on the next turn of the main loop, so a payment never waits for ever.
class LoggingCardPaymentApi : public CardPaymentApi {
public:
    static constexpr const char* kResult = "fail";

    bool startPay(const std::string& transactionNumber, const std::string& mode,
                  const std::shared_ptr<ui::ViewController>& from,
                  CardPaymentResultDelegate* delegate) override;
};
