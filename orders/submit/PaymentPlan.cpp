#include "orders/submit/PaymentPlan.h"

#include "core/util/MoneyFormat.h"

void PaymentPlan::choose(int index) {
    installments_ = index != 0 && booking_.canPayByMonth();
}

int64_t PaymentPlan::amountCents() const {
    int64_t months = booking_.bookStationMonths;
    if (!installments_ || months < 2) return totalCents_;
    int64_t rent = booking_.totalRentCents;
    // The share of each later month in whole yuan, cut toward zero.
    int64_t share = rent / (100 * months) * 100;
    return totalCents_ - share * (months - 1);
}

int64_t PaymentPlan::monthlyRentCents() const {
    int64_t months = booking_.bookStationMonths;
    if (months < 1) return booking_.totalRentCents;
    int64_t rent = booking_.totalRentCents;
    // Half a cent and up rounds away from zero, as the amount is written with two places.
    int64_t half = months / 2;
    return rent >= 0 ? (rent + half) / months : -((-rent + half) / months);
}

std::string PaymentPlan::yen(int64_t cents) {
    return "¥" + MoneyFormat::twoPlaces(cents);
}
