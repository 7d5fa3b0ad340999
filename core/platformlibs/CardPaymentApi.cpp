/*
 * Keeps the process-wide card-payment instance in a function-local static.
 */
#include "core/platformlibs/CardPaymentApi.h"

#include "core/platformlibs/LoggingCardPaymentApi.h"

namespace {

std::shared_ptr<CardPaymentApi>& slot() {
    static std::shared_ptr<CardPaymentApi> api = std::make_shared<LoggingCardPaymentApi>();
    return api;
}

}  // namespace

std::shared_ptr<CardPaymentApi> CardPaymentApi::current() {
    return slot();
}

void CardPaymentApi::setCurrent(std::shared_ptr<CardPaymentApi> api) {
    // A null argument puts a new logging instance back, so current never returns null.
    slot() = api ? std::move(api) : std::make_shared<LoggingCardPaymentApi>();
}
