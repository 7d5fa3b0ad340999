/*
 * Registers the community event services and builds the JSON record for one event. Each handler
 * reads context.body with a FieldReader and walks context.world.community().events. It answers
 * with Reply::success or Reply::failure. Sign-up is the only handler that changes state: it
 * appends the member's userId to the event's participants. Event days are offsets from
 * context.today(), so negative offsets are past events.
 */
#include "EventServices.h"

#include <algorithm>

#include "AnswerValues.h"
#include "AuthServices.h"
#include "FieldReader.h"

namespace gateway {

namespace {

using nlohmann::json;

// The name and telephone sent with a sign-up are capped in bytes.
constexpr std::size_t kMaxApplyTextBytes = 128;
// An event without a limit still takes no more than this, so a loop cannot grow it for ever.
constexpr std::size_t kMostParticipants = 10000;

// An event starting today (offset 0) still counts as upcoming.
bool upcoming(const Event& event) {
    return event.startOffsetDays >= 0;
}

Reply upcomingEvents(ServiceContext& context) {
    json rows = json::array();
    for (const Event& event : context.world.community().events) {
        if (upcoming(event)) rows.push_back(EventServices::eventRecord(event, context));
    }
    return Reply::success(rows);
}

Reply allEvents(ServiceContext& context) {
    json rows = json::array();
    for (const Event& event : context.world.community().events)
        rows.push_back(EventServices::eventRecord(event, context));
    return Reply::success(rows);
}

// The signed-in member takes one place. The token says who signs up; the name and telephone
// sent along are only checked for their kind.
Reply signUp(ServiceContext& context) {
    // Every field is read before fields.ok() is checked, so the first bad key is recorded whatever
    // the order.
    FieldReader fields(context.body);
    auto eventId = fields.id("apply_5t_id");
    auto name = fields.optionalText("apply_name");
    auto telephone = fields.optionalText("apply_telephone");
    auto places = fields.optionalText("apply_num");
    if (!fields.ok() || name.value_or("").size() > kMaxApplyTextBytes ||
        telephone.value_or("").size() > kMaxApplyTextBytes) {
        return Reply::failure(ErrorCode::BadField);
    }
    // A seat count, when sent, must be "1" after trimming; a member takes exactly one place.
    if (places && trimmed(*places) != "1") return Reply::failure(ErrorCode::BadField);

    Event* event = context.world.community().event(*eventId);
    if (event == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    std::int64_t me = context.member().userId;
    auto& participants = event->participants;
    // The duplicate check runs before the closed check, so a member already listed gets
    // AlreadySignedUp even for a full or past event.
    if (std::find(participants.begin(), participants.end(), me) != participants.end())
        return Reply::failure(ErrorCode::AlreadySignedUp);
    // Places taken elsewhere count against the limit: with places 20, takenElsewhere 5 and 15
    // participants, taken is 20 and the event is full.
    std::size_t taken = participants.size() + static_cast<std::size_t>(event->takenElsewhere);
    bool full = event->places ? taken >= static_cast<std::size_t>(*event->places)
                              : participants.size() >= kMostParticipants;
    if (!upcoming(*event) || full) return Reply::failure(ErrorCode::EventClosed);
    participants.push_back(me);
    return Reply::success("报名成功，活动当天请凭手机号签到");
}

// The events a phone number is signed up for, the earliest first; none for a number that is
// no member's.
Reply eventsOfPhone(ServiceContext& context) {
    FieldReader fields(context.body);
    // The number must be present, non-blank and pass AuthServices::isPhoneNumber; otherwise the
    // answer is BadField.
    auto phone = fields.filledText("participant_phone");
    if (!fields.ok() || !AuthServices::isPhoneNumber(*phone))
        return Reply::failure(ErrorCode::BadField);
    json rows = json::array();
    const Member* member = context.world.memberByPhone(*phone);
    // A number that belongs to no member gets an empty success list rather than an error.
    if (member == nullptr) return Reply::success(rows);
    std::vector<const Event*> mine;
    for (const Event& event : context.world.community().events) {
        const auto& participants = event.participants;
        if (std::find(participants.begin(), participants.end(), member->userId) !=
            participants.end()) {
            mine.push_back(&event);
        }
    }
    // The stable sort keeps world order among events that start on the same day.
    std::stable_sort(mine.begin(), mine.end(), [](const Event* a, const Event* b) {
        return a->startOffsetDays < b->startOffsetDays;
    });
    for (const Event* event : mine) rows.push_back(EventServices::eventRecord(*event, context));
    return Reply::success(rows);
}

}  // namespace

json EventServices::eventRecord(const Event& event, const ServiceContext& context) {
    // The start day is today plus the event's offset, combined with its start time by dayAndTime.
    CivilDate start = context.today().plusDays(event.startOffsetDays);
    return {
        {"activty_id", event.id},
        {"activty_name", orNull(event.name)},
        {"activty_sub_name", orNull(event.subName)},
        {"activty_img_path", context.baseAddress + event.picture},
        {"description", orNull(event.description)},
        {"activty_location", orNull(event.location)},
        {"activty_start_date", dayAndTime(start, event.startTime)},
        {"local_coordinate", orNull(event.localCoordinate)},
        {"details_img_path", event.detailPictures ? json(*event.detailPictures) : json(nullptr)},
        {"activty_url", event.page}};
}

// Only sign-up needs a signed-in member; the two listings and the by-phone lookup are open.
void EventServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_5T_ACT_LIST", Access::Open, upcomingEvents);
    registry.add("QN_APP_5T_ACT_ALL_LIST", Access::Open, allEvents);
    registry.add("QN_APP_5T_ACT_APPLY", Access::Member, signUp);
    registry.add("QN_APP_ACTIVITY_ADD", Access::Open, eventsOfPhone);
}

}  // namespace gateway
