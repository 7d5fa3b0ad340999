/*
 * Works out prices for a workplace booking or a meeting-room window from the world's products,
 * groups and rooms, without holding or booking anything. splitIds turns the submitted id list into
 * distinct ids for quoteWorkplaces. quoteRoom prices a window, and meetingWindowBookable then
 * checks that window against the booking range, the opening hours and the current time.
 */
#include "OrderQuote.h"

#include <set>

#include "FieldReader.h"

namespace gateway {

std::optional<std::vector<std::string>> splitIds(std::string_view text) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    std::size_t start = 0;
    // The loop also runs when start reaches the end, so "W1," yields an empty last id and is
    // refused, and so is an empty text.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        // Ids are trimmed before the duplicate check, so "W1, W1" counts as the same id twice.
        std::string id = trimmed(text.substr(start, comma - start));
        if (id.empty() || !seen.insert(id).second) return std::nullopt;
        ids.push_back(id);
        start = comma + 1;
    }
    return ids;
}

std::optional<ErrorCode> quoteWorkplaces(const World& world, const std::vector<std::string>& ids,
                                         CivilDate checkin, CivilDate checkout, bool byDay,
                                         WorkplaceQuote& quote) {
    auto lease = Pricing::lease(checkin, checkout, byDay);
    if (!lease || ids.empty()) return ErrorCode::BadField;
    // Each call starts from an empty quote; an error return leaves it partly filled.
    quote = {};
    quote.lease = *lease;
    for (const std::string& id : ids) {
        auto ref = world.productById(id);
        if (!ref) return ErrorCode::UnknownRecord;
        if (ref->product->occupied) return ErrorCode::NoFreePlace;
        auto unit = Pricing::unitPrice(*ref->group, byDay);
        if (!unit) return ErrorCode::BadField;
        if (quote.site == nullptr) quote.site = ref->site;
        quote.products.push_back(*ref);
        // Rent is the effective unit price times the lease's count, but the deposit is taken once
        // per workplace: two desks at 100000 a month for 3 months with 50000 deposit each give
        // rent 600000 and deposit 100000.
        quote.rent += unit->effective() * lease->count;
        quote.deposit += unit->deposit;
        const std::string& persons = ref->group->productSubtype;
        bool digits = !persons.empty() && persons.size() < 4 &&
                      persons.find_first_not_of("0123456789") == std::string::npos;
        // The group's subtype counts persons when it is one to three digits, as in "4"; any other
        // subtype counts as one person.
        quote.people += digits ? std::stoi(persons) : 1;
    }
    return std::nullopt;
}

std::optional<ErrorCode> quoteRoom(const World& world, const std::string& conferenceId,
                                   CivilDate day, int startMinute, int hours, RoomQuote& quote) {
    const MeetingRoom* room = world.commerce().room(conferenceId);
    if (room == nullptr) return ErrorCode::UnknownRecord;
    // startMinute is a minute of the day, from 0 to kMinutesPerDay - 1.
    if (hours < 1 || hours > 24 || startMinute < 0 || startMinute >= kMinutesPerDay) {
        return ErrorCode::BadField;
    }
    quote = {};
    quote.room = room;
    quote.site = world.site(room->siteId);
    quote.start = localMinute(day, startMinute);
    quote.end = quote.start + hours * 60;
    quote.hours = hours;
    // Example: a room at hourPrice 20000 for 3 hours lists 60000; the pay amount uses the
    // effective hour price in the same way.
    quote.listAmount = room->hourPrice * hours;
    quote.payAmount = room->effectiveHourPrice() * hours;
    return std::nullopt;
}

bool meetingWindowBookable(const World& world, const RoomQuote& quote, CivilDate today,
                           LocalMinute now) {
    CivilDate day = dayOf(quote.start);
    int from = minuteOfDay(quote.start);
    const auto& ranges = world.seed().bookingRanges;
    auto range = ranges.find("BOOK_RANGE_MEETING_ROOM");
    if (range != ranges.end()) {
        CivilDate first = today.plusDays(range->second.firstDayOffset);
        // With a seed range of offset 0 and 7 days, today through today + 6 are bookable; without
        // that range, any day passes.
        if (day < first || day > first.plusDays(range->second.days - 1)) return false;
    }
    OpeningHours hours = world.commerce().openingHours(quote.room->siteId, day);
    // Minutes are compared within the day: with open 540 and close 1080, a 17:00 start is bookable
    // for one hour (ending at 1080) but not for two.
    return from % 30 == 0 && quote.start >= now && from >= hours.open &&
           from + quote.hours * 60 <= hours.close;
}

}  // namespace gateway
