#include "orders/payment/UnionPay.h"

bool UnionPay::startPay(const std::string& transactionNumber, const std::string& mode,
                        const std::shared_ptr<ui::ViewController>& from,
                        std::weak_ptr<CardPaymentResultDelegate> delegate) {
    return CardPaymentApi::current()->startPay(transactionNumber, mode, from, std::move(delegate));
}
