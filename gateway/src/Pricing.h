#pragma once

#include <optional>
#include <string>

#include "CivilDate.h"
#include "Money.h"
#include "Seed.h"

namespace gateway {

// A lease counted in days (temporary desks) or in calendar months (everything else).
struct Lease {
    bool byDay = false;
    int count = 0;
};

// What one workplace of a group costs for a kind of lease.
struct UnitPrice {
    Cents price = 0;
    std::optional<Cents> finalPrice;  // none: no discount
    std::string priceType;            // a PRICE_TYPE code: "DAY" or "MONTH"
    Cents deposit = 0;

    Cents effective() const { return finalPrice.value_or(price); }
};

// Rent arithmetic in integer cents, with the app's own check-out rules.
class Pricing {
public:
    static constexpr int kMaxDays = 366;
    static constexpr int kMaxMonths = 60;

    // The check-out day the booking form shows for n months from check-in: the day before the
    // same day n months later, or the last day of that month when the day had to be clipped.
    static CivilDate monthlyCheckout(CivilDate checkin, int months);
    // Days counted inclusively; months as the fewest whose check-out reaches the given one.
    // None when check-out lies before check-in or the lease is longer than the limits.
    static std::optional<Lease> lease(CivilDate checkin, CivilDate checkout, bool byDay);
    // None when the group is not let that way (no day price for a lease by the day).
    static std::optional<UnitPrice> unitPrice(const ProductGroup& group, bool byDay);
};

}  // namespace gateway
