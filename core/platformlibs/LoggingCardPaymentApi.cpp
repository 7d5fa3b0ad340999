/*
 * Logs a payment request and reports "fail" to the delegate on a later turn of the main loop.
 */
#include "core/platformlibs/LoggingCardPaymentApi.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"

bool LoggingCardPaymentApi::startPay(const std::string& transactionNumber, const std::string& mode,
                                     const std::shared_ptr<ui::ViewController>&,
                                     CardPaymentResultDelegate* delegate) {
    // A transaction number pays once: its length tells enough.
    foundation::log("card: pay a transaction number of {} characters in mode \"{}\"",
                    transactionNumber.size(), mode);
    // The delegate is held weakly and told on a later turn, never inside startPay; one that has
    // gone by then hears nothing.
    foundation::dispatchMain([delegate = ui::WeakDelegate(delegate)] {
        if (auto alive = delegate.lock()) alive->unionPayResult(kResult);
    });
    // True means the request was taken, so the caller waits for the delegate.
    return true;
}
