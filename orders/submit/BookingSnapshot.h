#pragma once

#include <cstdint>
#include <string>

// The booking in progress as order submission took it over. The shared booking state
// (BookStationShareData, the site chosen on the home page) belongs to whichever booking was
// started last, in any stack; an order reads it once, when its booking is handed over, so that a
// booking started meanwhile cannot change what this order shows, charges or sends.
struct BookingSnapshot {
    int32_t stationProductType = 0;
    int64_t bookStationMonths = 0;
    int64_t totalRentCents = 0;  // the rent part of the total price
    std::string projectName;     // the site chosen on the home page

    // The shared state as it stands now.
    static BookingSnapshot current();

    bool isMeetingRoom() const;
    // A temporary desk or a meeting room: booked without a lease ("temp" "Y").
    bool isTemporary() const;
    // Only a lease of more than one month of an open desk or an office is paid month by month.
    bool canPayByMonth() const;

    bool operator==(const BookingSnapshot&) const = default;
};
