/*
 * Registers four meeting-room services over the world's commerce data: two open ones for a site's
 * opening hours and its free rooms, and two member ones for one room's quote and the member's
 * booked meetings. The free list and the details run the same checks in the same order. quoteRoom
 * builds the window's start, end and amounts, meetingWindowBookable checks that window against
 * today and the current local minute, and roomTaken looks at the existing bookings. Clock times
 * arrive as text for parseClockTime and leave through formatClockTime, and amounts leave through
 * money::format.
 */
#include "MeetingServices.h"

#include "FieldReader.h"
#include "OrderQuote.h"

namespace gateway {

namespace {

using nlohmann::json;

// A room without a picture list answers null, while an empty list answers an empty array.
json roomPictures(const MeetingRoom& room) {
    if (!room.imgPaths) return nullptr;
    json rows = json::array();
    for (const std::string& path : *room.imgPaths) rows.push_back({{"conference_img_path", path}});
    return rows;
}

// Shows the effective hour price, not the list price, ahead of the per-hour suffix.
std::string priceText(const MeetingRoom& room) {
    return "¥" + money::format(room.effectiveHourPrice()) + "/小时";
}

// An absent field gives nullopt without parsing, and a present one is trimmed first. Callers turn
// either empty result into BadField.
std::optional<int> readClockTime(FieldReader& fields, const char* key) {
    auto text = fields.text(key);
    if (!text) return std::nullopt;
    return parseClockTime(trimmed(*text));
}

Reply openingHours(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    auto day = fields.date("use_date");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    // An unknown project_id answers UnknownRecord before the opening hours are looked up.
    if (context.world.site(*siteId) == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    OpeningHours hours = context.world.commerce().openingHours(*siteId, *day);
    return Reply::success({{"conference_start_time", formatClockTime(hours.open)},
                           {"conference_end_time", formatClockTime(hours.close)}});
}

// The rooms of a site free for the whole window. A window that cannot be booked (before now,
// outside the opening hours, beyond the bookable days) has no free room.
Reply freeRooms(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    auto day = fields.date("start_date");
    auto start = readClockTime(fields, "start_time");
    auto hoursText = fields.id("hours");
    if (!fields.ok() || !start) return Reply::failure(ErrorCode::BadField);
    // Only one or two ASCII digits are accepted, so std::stoi never sees text it would throw on.
    // "08" reads as 8, while "0" and "25" fail the range check below.
    bool digits =
        hoursText->size() <= 2 && hoursText->find_first_not_of("0123456789") == std::string::npos;
    int hours = digits ? std::stoi(*hoursText) : 0;
    if (hours < 1 || hours > 24) return Reply::failure(ErrorCode::BadField);
    if (context.world.site(*siteId) == nullptr) return Reply::failure(ErrorCode::UnknownRecord);

    const Commerce& commerce = context.world.commerce();
    LocalMinute now = localMinute(context.now);
    json rows = json::array();
    for (const MeetingRoom& room : commerce.seed().rooms) {
        if (room.siteId != *siteId) continue;
        RoomQuote quote;
        // A room whose window cannot be quoted is skipped, so it does not fail the whole list.
        if (quoteRoom(context.world, room.id, *day, *start, hours, quote)) continue;
        if (!meetingWindowBookable(context.world, quote, context.today(), now)) continue;
        // A room that roomTaken reports for the quoted start and end is left out of the free list.
        if (commerce.roomTaken(room.id, quote.start, quote.end)) continue;
        rows.push_back({{"conference_id", room.id},
                        {"conference_name", room.name},
                        {"conference_capacity", room.capacity},
                        {"price_desc", priceText(room)},
                        {"conference_img_paths", roomPictures(room)},
                        {"project_id", room.siteId}});
    }
    return Reply::success(rows);
}

// One room for one window, with what it costs; 2002 when it was taken meanwhile.
Reply roomDetails(ServiceContext& context) {
    FieldReader fields(context.body);
    auto day = fields.date("book_date");
    auto start = readClockTime(fields, "start_time");
    auto end = readClockTime(fields, "end_time");
    auto roomId = fields.id("conference_id");
    auto siteId = fields.id("project_id");
    // The window must end after it starts and cover whole hours. 09:00 to 11:00 is 120 minutes and
    // goes to quoteRoom as 2 hours, while 09:00 to 10:30 is refused.
    if (!fields.ok() || !start || !end || *end <= *start || (*end - *start) % 60 != 0) {
        return Reply::failure(ErrorCode::BadField);
    }
    RoomQuote quote;
    if (auto error = quoteRoom(context.world, *roomId, *day, *start, (*end - *start) / 60, quote)) {
        return Reply::failure(*error);
    }
    // The order of refusals is quoteRoom's own error, then UnknownRecord for a room of another
    // site, then BadField for an unbookable window, then NoFreePlace for a taken room.
    if (quote.room->siteId != *siteId) return Reply::failure(ErrorCode::UnknownRecord);
    if (!meetingWindowBookable(context.world, quote, context.today(), localMinute(context.now))) {
        return Reply::failure(ErrorCode::BadField);
    }
    if (context.world.commerce().roomTaken(quote.room->id, quote.start, quote.end)) {
        return Reply::failure(ErrorCode::NoFreePlace);
    }
    const MeetingRoom& room = *quote.room;
    return Reply::success(
        {{"conference_id", room.id},
         {"conference_name", room.name},
         {"conference_capacity", room.capacity},
         {"conference_img_paths", roomPictures(room)},
         {"conference_fac_info", room.facilities ? json(*room.facilities) : json(nullptr)},
         {"price_desc", priceText(room)},
         {"order_amount", money::format(quote.listAmount)},
         {"pay_amount", money::format(quote.payAmount)},
         {"project_id", room.siteId},
         {"project_name", quote.site != nullptr ? quote.site->name : ""},
         {"book_date", day->format()},
         {"start_time", formatClockTime(*start)},
         {"end_time", formatClockTime(*end)}});
}

Reply myMeetings(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Member& member = context.member();
    // A user_id other than the signed-in member's answers NotSignedIn, so no member can list
    // another's meetings.
    if (*userId != member.userId) return Reply::failure(ErrorCode::NotSignedIn);
    const Commerce& commerce = context.world.commerce();
    LocalMinute now = localMinute(context.now);
    json rows = json::array();
    for (const Order* order : commerce.meetingsOf(member.userId)) {
        // When an order's room is missing from commerce, the row gets an empty name and a null
        // picture instead of failing.
        const MeetingRoom* room = commerce.room(order->conferenceId);
        json picture = room != nullptr && room->imgPaths && !room->imgPaths->empty()
                           ? json(room->imgPaths->front())
                           : json(nullptr);
        const Site* site = context.world.site(order->siteId);
        rows.push_back({{"order_header_id", order->headerId},
                        {"order_status", wireName(commerce.status(*order, now))},
                        {"conference_id", order->conferenceId},
                        {"conference_name", room != nullptr ? room->name : ""},
                        {"conference_img_path", picture},
                        {"project_name", site != nullptr ? site->name : ""},
                        {"book_date", dayOf(order->start).format()},
                        {"conference_start_time", formatClockTime(minuteOfDay(order->start))},
                        {"conference_end_time", formatClockTime(minuteOfDay(order->end))}});
    }
    return Reply::success(rows);
}

}  // namespace

void MeetingServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_CONFERENCE_TIME", Access::Open, openingHours);
    registry.add("QN_APP_CONFERENCE_AVAILABLE", Access::Open, freeRooms);
    registry.add("QN_APP_CONFERENCE_DETAILS", Access::Member, roomDetails);
    registry.add("QN_APP_MY_CONFERENCE", Access::Member, myMeetings);
}

}  // namespace gateway
