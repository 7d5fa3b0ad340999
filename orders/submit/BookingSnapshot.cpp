#include "orders/submit/BookingSnapshot.h"

#include <cmath>

#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"

BookingSnapshot BookingSnapshot::current() {
    const auto& booking = BookStationShareData::shareInstance();
    // The rent is kept as the gateway's two-place amount; rounding to the cent undoes the
    // binary fraction of the double it is held in.
    double rent = booking.totalRentPrice();
    int64_t rentCents = std::isfinite(rent) && std::fabs(rent) < 9e15 / 100
                            ? static_cast<int64_t>(std::llround(rent * 100))
                            : 0;
    return {
        .stationProductType = booking.stationProductType(),
        .bookStationMonths = booking.bookStationMonths(),
        .totalRentCents = rentCents,
        .projectName =
            ProjectListData::shareInstance().nowHomePageSelectedProjectName().value_or(""),
    };
}

bool BookingSnapshot::isMeetingRoom() const {
    return stationProductType == MeetingRoom;
}

bool BookingSnapshot::isTemporary() const {
    return stationProductType == TempOffice || stationProductType == MeetingRoom;
}

bool BookingSnapshot::canPayByMonth() const {
    return !isTemporary() && bookStationMonths > 1;
}
