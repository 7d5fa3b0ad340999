#pragma once

// What the empty-result overlay of a booking search says: its wording follows the product being
// booked (BookStationShareData), meeting rooms by time, desks and offices by date.
namespace EmptyBookingText {

inline constexpr const char* kMeetingRoom = "找不到相应时间内的可预约会议室，请重新选择预约时间";
inline constexpr const char* kWorkplace = "找不到相应预订日期内的可订工位，请重新选择预订日期";

// The wording for the product type being booked now.
const char* forCurrentBooking();

}  // namespace EmptyBookingText
