/*
 * Forwards the start of a card payment to the current CardPaymentApi, adding nothing of its own.
 */
#include "orders/payment/UnionPay.h"

bool UnionPay::startPay(const std::string& transactionNumber, const std::string& mode,
                        const std::shared_ptr<ui::ViewController>& from,
                        CardPaymentResultDelegate* delegate) {
    return CardPaymentApi::current()->startPay(transactionNumber, mode, from, delegate);
}
