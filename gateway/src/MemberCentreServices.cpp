/*
 * Registers five member-centre services: two for the signed-in member's current stay, and three
 * open ones for a site's floor managers, the FAQ and the visits booked under a phone number. Stay
 * and seeded visit dates are kept as day offsets and turned into dates from the context's today,
 * so the shown dates move with the server's day. Visits come from two places, those added to the
 * world while it runs and those in the seed.
 */
#include "MemberCentreServices.h"

#include "AnswerValues.h"
#include "AuthServices.h"
#include "FieldReader.h"
#include "Paging.h"

namespace gateway {

namespace {

using nlohmann::json;

// The default size handed to Page::read when the request names none.
constexpr std::size_t kFaqPageSize = 10;

// Days left of the member's current stay; null without one.
Reply rentDaysLeft(ServiceContext& context) {
    const Stay* stay = context.world.community().stayOf(context.member().userId);
    if (stay == nullptr) return Reply::success({{"day", nullptr}});
    // The days left are the stay's end offset, sent as text: an end offset of 12 answers "12".
    return Reply::success({{"day", std::to_string(stay->endOffsetDays)}});
}

// The member's current stay; results null without one.
Reply entryRecord(ServiceContext& context) {
    const Stay* stay = context.world.community().stayOf(context.member().userId);
    if (stay == nullptr) return Reply::success(nullptr);
    CivilDate today = context.today();
    const Site* site = context.world.site(stay->siteId);
    return Reply::success({{"record_begin", today.plusDays(stay->beginOffsetDays).format()},
                           {"record_end", today.plusDays(stay->endOffsetDays).format()},
                           {"phone", orNull(stay->phone)},
                           {"card_no", orNull(stay->cardNumber)},
                           {"project_id", stay->siteId},
                           {"project_name", site->name}});
}

// A site's managers; null for a site that has none to show.
Reply floorManagers(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    if (context.world.site(*siteId) == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    // Only the first entry for the site is used. A known site with no entry answers null, while an
    // entry with no managers answers an empty array.
    for (const SiteManagers& site : context.world.community().floorManagers) {
        if (site.siteId != *siteId) continue;
        json rows = json::array();
        for (const FloorManager& manager : site.managers) {
            rows.push_back({{"manager_name", orNull(manager.name)},
                            {"manager_tel", orNull(manager.telephone)},
                            {"manager_email", orNull(manager.email)},
                            {"manager_photo", orNull(manager.photo)},
                            {"floor_name", orNull(manager.floorName)}});
        }
        return Reply::success(rows);
    }
    return Reply::success(nullptr);
}

// Pages of ten unless the app asks for another size.
Reply faq(ServiceContext& context) {
    // Bad paging fields fail before any row is built; the whole FAQ list is then built and
    // page->slice picks the asked page from it.
    auto page = Page::read(context.body, kFaqPageSize);
    if (!page) return Reply::failure(ErrorCode::BadField);
    json rows = json::array();
    for (const FaqEntry& entry : context.world.community().faqs) {
        rows.push_back({{"question", entry.question}, {"answer", entry.answer}});
    }
    return Reply::success({{"faqs", page->slice(rows)}});
}

// Site visits booked under a phone number: those booked while the gateway runs (newest first),
// then those of the seed.
Reply visitsOfPhone(ServiceContext& context) {
    FieldReader fields(context.body);
    auto phone = fields.filledText("bespeak_visitor_telephone");
    // The phone must be filled in and pass AuthServices::isPhoneNumber, and visits are then
    // matched on exact text equality.
    if (!fields.ok() || !AuthServices::isPhoneNumber(*phone))
        return Reply::failure(ErrorCode::BadField);
    json rows = json::array();
    const auto& booked = context.world.visits();
    // Walked from the back, so the visit added last comes first.
    for (auto visit = booked.rbegin(); visit != booked.rend(); ++visit) {
        if (visit->telephone != *phone) continue;
        const Site* site = context.world.site(visit->projectId);
        rows.push_back({{"PROJECT_NAME", site != nullptr ? json(site->name) : json(nullptr)},
                        {"BESPEAK_VISITOR_NAME", visit->name},
                        {"BESPEAK_TIME", visit->date + " " + visit->time},
                        {"STATU_MEANING", "待确认"}});
    }
    CivilDate today = context.today();
    for (const SeededVisit& visit : context.world.community().visits) {
        if (visit.phone != *phone) continue;
        // A seeded visit's day is its offset from today: an offset of -2 on 2026-03-10 gives
        // 2026-03-08.
        CivilDate day = today.plusDays(visit.dayOffset);
        rows.push_back(
            {{"PROJECT_NAME", context.world.site(visit.siteId)->name},
             {"BESPEAK_VISITOR_NAME", orNull(visit.visitorName)},
             {"BESPEAK_TIME", visit.time ? json(dayAndTime(day, *visit.time)) : json(nullptr)},
             {"STATU_MEANING", orNull(visit.status)}});
    }
    return Reply::success(rows);
}

}  // namespace

void MemberCentreServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_RENT_TIP_INFO_QRY", Access::Member, rentDaysLeft);
    registry.add("QN_APP_ENTER_RECORD_QRY", Access::Member, entryRecord);
    registry.add("QN_APP_FLOOR_MANAGER_QRY", Access::Open, floorManagers);
    registry.add("QN_APP_FAQ", Access::Open, faq);
    registry.add("QN_APP_LOOK_HOUSE", Access::Open, visitsOfPhone);
}

}  // namespace gateway
