#pragma once

#include <cstdint>
#include <string>

#include "orders/submit/BookingSnapshot.h"

// What an order costs now, by the plan chosen: all at once, or month by month, when the first
// month pays its whole-yuan share of the rent, the remainder of the rent and everything that is
// not rent (the deposits), so that the months add up to the total to the cent. Worked in cents
// throughout, as the gateway makes the bills.
class PaymentPlan {
public:
    PaymentPlan(int64_t totalPriceCents, BookingSnapshot booking)
        : totalCents_(totalPriceCents), booking_(std::move(booking)) {}

    bool isInstallments() const { return installments_; }
    // Index 0 pays at once; any other, month by month (only where the booking allows it).
    void choose(int index);

    // The amount payable now: the total, or the first month's payment.
    int64_t amountCents() const;
    // The rent of one month, rounded to the cent, as the plan's details show it.
    int64_t monthlyRentCents() const;
    int64_t months() const { return booking_.bookStationMonths; }

    // "¥" and the amount with two places.
    static std::string yen(int64_t cents);

private:
    int64_t totalCents_;
    BookingSnapshot booking_;
    bool installments_ = false;
};
