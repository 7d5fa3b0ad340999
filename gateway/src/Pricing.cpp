/*
 * Works out lease lengths and unit prices for bookings, from check-in and check-out dates and a
 * product group's prices, keeping money in integer cents.
 */
#include "Pricing.h"

namespace gateway {

CivilDate Pricing::monthlyCheckout(CivilDate checkin, int months) {
    CivilDate later = checkin.plusMonths(months);
    // A later day smaller than check-in's means the target month was shorter, so that date is
    // already the last one; otherwise go back a day, e.g. Jan 15 plus one month gives Feb 14.
    if (checkin.day <= later.day) return later.plusDays(-1);
    return later;
}

std::optional<Lease> Pricing::lease(CivilDate checkin, CivilDate checkout, bool byDay) {
    if (checkout < checkin) return std::nullopt;
    if (byDay) {
        long long days = checkout.serial() - checkin.serial() + 1;
        if (days > kMaxDays) return std::nullopt;
        return Lease{true, static_cast<int>(days)};
    }
    for (int months = 1; months <= kMaxMonths; ++months) {
        // The first count reaching check-out wins: Jan 15 to Mar 1 tries Feb 14 (earlier), then
        // Mar 14, giving two months.
        if (!(monthlyCheckout(checkin, months) < checkout)) return Lease{false, months};
    }
    return std::nullopt;
}

std::optional<UnitPrice> Pricing::unitPrice(const ProductGroup& group, bool byDay) {
    if (byDay) {
        if (!group.dayPrice) return std::nullopt;
        return UnitPrice{*group.dayPrice, group.dayFinalPrice, "DAY", group.dayDeposit};
    }
    return UnitPrice{group.monthPrice, group.monthFinalPrice, "MONTH", group.deposit};
}

}  // namespace gateway
