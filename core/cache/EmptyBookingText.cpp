/*
 * Picks the empty-search wording from the product type stored in the shared booking state.
 */
#include "core/cache/EmptyBookingText.h"

#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"

namespace EmptyBookingText {

const char* forCurrentBooking() {
    // Every type but MeetingRoom, including the 0 held before any booking sets one, gets the date
    // wording.
    bool meetingRoom = BookStationShareData::shareInstance().stationProductType() ==
                       StationProductType::MeetingRoom;
    return meetingRoom ? kMeetingRoom : kWorkplace;
}

}  // namespace EmptyBookingText
