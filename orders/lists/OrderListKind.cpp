/*
 * Builds the four list kinds. The three member lists share memberList: they have the same tab
 * titles, filters and paging, and differ in title, "temp", category and detail title. Long-rent
 * and meeting lists each add one flag. The generic list is built on its own with other filters and
 * several flags changed.
 */
#include "orders/lists/OrderListKind.h"

#include "core/language/Language.h"
#include "orders/lists/MemberOrderRecord.h"

namespace {

OrderListKind memberList(std::string title, std::string temp, std::string category,
                         std::string detailTitle) {
    // Designated initializers must follow the field order of OrderListKind; fields not named keep
    // their defaults.
    return {.title = std::move(title),
            .tabTitles = {"未完成", "已完成"},
            .firstFilter = MemberOrderRecord::kUnfinished,
            .secondFilter = MemberOrderRecord::kFinished,
            .temp = std::move(temp),
            .category = std::move(category),
            // The finished tab's counter starts at 0; its first page always comes first.
            .tabs = {{.initialNextPage = 2}, {.initialNextPage = 0}},
            .detailTitle = std::move(detailTitle)};
}

}  // namespace

OrderListKind OrderListKind::shortRent() {
    // Short-rent and meeting lists send "temp" "Y"; only long-rent sends "N".
    return memberList("我的短租", "Y", "HOUSE_OR_STATION", "短租订单详情");
}

OrderListKind OrderListKind::longRent() {
    auto kind = memberList("我的长租", "N", "HOUSE_OR_STATION", "长租订单详情");
    kind.handsInstalments = true;
    return kind;
}

OrderListKind OrderListKind::meetings() {
    auto kind = memberList("我的会议", "Y", "MEETING_ROOM", "会议室订单详情");
    // Only meeting lists set meetingRows, which makes their rows show times as well as dates.
    kind.meetingRows = true;
    return kind;
}

OrderListKind OrderListKind::generic() {
    // The generic list names no temp, category or detail title. Those stay empty optionals, so
    // they are not sent and its detail page gets no title.
    return {.title = "我的订单",
            .tabTitles = {Language::text("order.unpaid"), Language::text("order.other")},
            .firstFilter = MemberOrderRecord::kWaitForPay,
            .secondFilter = MemberOrderRecord::kElse,
            // Its second tab names page 1 on its first page.
            .tabs = {{.initialNextPage = 2}, {.initialNextPage = 2, .firstPage = 1}},
            .handsInstalments = true,
            .progressOverlay = false,
            .finishedRowsCancel = false,
            .finishedRowsShort = true,
            .reloadsOnAppear = true,
            .asksSiteVisits = true};
}
