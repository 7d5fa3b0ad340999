#pragma once

#include <cstdint>

// The kind of product a booking is for.
enum StationProductType : int32_t {
    TempOffice = 1,   // temporary desk, by the day
    OpenStation = 2,  // long-term open desk, by the month
    OfficeRoom = 3,   // private office, by the month
    MeetingRoom = 4,
};
