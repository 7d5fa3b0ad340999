#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Commerce.h"
#include "Pricing.h"
#include "World.h"

namespace gateway {

// What a booking of workplaces costs, before anything is held.
struct WorkplaceQuote {
    const Site* site = nullptr;  // of the first workplace
    std::vector<ProductRef> products;
    Lease lease;
    Cents rent = 0;
    Cents deposit = 0;
    int people = 0;  // persons per workplace, added up
};

// What a meeting room costs for a window of whole hours.
struct RoomQuote {
    const MeetingRoom* room = nullptr;
    const Site* site = nullptr;
    LocalMinute start = 0;
    LocalMinute end = 0;
    int hours = 0;
    Cents listAmount = 0;  // "order_amount": the list price
    Cents payAmount = 0;   // "pay_amount": what the member pays
};

// "W1,W2,W3" as ids; none when an entry is empty or named twice.
std::optional<std::vector<std::string>> splitIds(std::string_view text);

// 2001 for an unknown workplace, 2002 for one leased for good, 1005 for a lease that is too
// long, reversed, or of a kind the workplace is not let for. Orders are not looked at.
std::optional<ErrorCode> quoteWorkplaces(const World& world, const std::vector<std::string>& ids,
                                         CivilDate checkin, CivilDate checkout, bool byDay,
                                         WorkplaceQuote& quote);

// 2001 for an unknown room; hours from 1 to 24. Opening hours and bookings are not looked at.
std::optional<ErrorCode> quoteRoom(const World& world, const std::string& conferenceId,
                                   CivilDate day, int startMinute, int hours, RoomQuote& quote);

// A window a member may book: on the half hour, inside the site's opening hours of that day,
// within the bookable days and not yet begun.
bool meetingWindowBookable(const World& world, const RoomQuote& quote, CivilDate today,
                           LocalMinute now);

}  // namespace gateway
