#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The booked days of a booking as order submission sends them: "yyyy-MM-dd" for desks and
// offices; for a meeting room the booking date, one blank and the start or end time.
struct CheckDateDictionary {
    std::string checkinDate;   // "checkin_date"
    std::string checkoutDate;  // "checkout_date"

    nlohmann::json toJson() const {
        return {{"checkin_date", checkinDate}, {"checkout_date", checkoutDate}};
    }
    bool operator==(const CheckDateDictionary&) const = default;
};

// What a booking screen hands to order submission: the booked rows exactly as the gateway sent
// them (a WorkbenchProductRow per chosen workplace, or the one meeting-room record), the total
// price the gateway gave for them, and the booked days. The total is kept in whole cents, read
// from the gateway's decimal text, so no binary fraction creeps into what the member pays.
struct BookedOrderData {
    std::vector<nlohmann::json> orderRows;
    int64_t totalPriceCents = 0;
    CheckDateDictionary checkDateDictionary;
};
