/*
 * Gateway services used on site, both for signed-in members: opening a door and filing a repair
 * report. Each reads its fields with a FieldReader and checks the ids against context.world before
 * it touches the community state. That state holds stays, doors, the report counter and the kept
 * reports.
 */
#include "BuildingServices.h"

#include <cstdio>

#include "FieldReader.h"

namespace gateway {

namespace {

// The longest repair text accepted, in bytes.
constexpr std::size_t kMaxRepairTextBytes = 2000;
// Reports are kept for looking at, not for ever.
constexpr std::size_t kKeptReports = 1000;

// A door opens for a member whose current stay is at the door's site; doors kept for staff
// never open from the app.
Reply openDoor(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    auto doorId = fields.id("door_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    Community& community = context.world.community();
    const Site* site = context.world.site(*siteId);
    const Door* door = community.door(*siteId, *doorId);
    if (site == nullptr || door == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    const Stay* stay = community.stayOf(context.member().userId);
    // A staff-only door, a member with no current stay, or a stay at another site all give
    // NotAllowed.
    if (door->staffOnly || stay == nullptr || stay->siteId != site->id)
        return Reply::failure(ErrorCode::NotAllowed);
    return Reply::success("门已打开：" + site->name + " " + door->name);
}

Reply reportRepair(ServiceContext& context) {
    FieldReader fields(context.body);
    auto cityId = fields.id("city_id");
    auto siteId = fields.id("project_id");
    auto userId = fields.userId("user_id");
    auto text = fields.filledText("repair_context");
    if (!fields.ok() || text->size() > kMaxRepairTextBytes)
        return Reply::failure(ErrorCode::BadField);
    // A report may only be filed under the signed-in member's own id.
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    const Site* site = context.world.site(*siteId);
    // The city must exist and must be the site's own city.
    if (context.world.city(*cityId) == nullptr || site == nullptr || site->cityId != *cityId)
        return Reply::failure(ErrorCode::UnknownRecord);

    Community& community = context.world.community();
    char number[16];
    // The counter advances on every report and only its last four digits are shown, so counter
    // 10003 prints 0003 and numbers repeat after 9999.
    std::snprintf(number, sizeof number, "%04d", community.nextReportNumber++ % 10000);
    std::string date = context.today().format();
    // Dropping the dashes turns YYYY-MM-DD into YYYYMMDD, giving ids like R<YYYYMMDD>-0042.
    std::erase(date, '-');
    std::string reportId = "R" + date + "-" + number;
    // Dropping the oldest report before adding one keeps at most kKeptReports reports.
    if (community.repairReports.size() >= kKeptReports)
        community.repairReports.erase(community.repairReports.begin());
    community.repairReports.push_back({reportId, *userId, *cityId, *siteId, *text});
    return Reply::success("报修已提交（单号 " + reportId + "），我们会尽快安排维修");
}

}  // namespace

void BuildingServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_SCANNER_OPEN_DOOR", Access::Member, openDoor);
    registry.add("QN_APP_REPAIR_RECORD", Access::Member, reportRepair);
}

}  // namespace gateway
