/*
 * Registers two member services over the community's notice store: one lists the caller's notices
 * ten to a page, the other removes one of them. Both read the user id from the body and compare it
 * with the signed-in member before they touch the store.
 */
#include "NoticeServices.h"

#include <algorithm>

#include "AnswerValues.h"
#include "FieldReader.h"
#include "Paging.h"

namespace gateway {

namespace {

using nlohmann::json;

constexpr std::size_t kPageSize = 10;

Reply noticeList(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    // Paging fields come from the request body with ten rows to a page; a malformed page is a
    // field error, just like a bad user id.
    auto page = Page::read(context.body, kPageSize);
    if (!fields.ok() || !page) return Reply::failure(ErrorCode::BadField);
    // The token decides whose notices are listed; a user_id of someone else is refused.
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    CivilDate today = context.today();
    json rows = json::array();
    for (const Notice& notice : context.world.community().notices) {
        if (notice.userId != *userId) continue;
        // A notice stores how many days ago it was sent, so its date is today minus that many days
        // and moves with today.
        CivilDate day = today.plusDays(-notice.daysAgo);
        // Rows keep the store's order, and only the caller's notices are collected before the page
        // is cut, so pages count the caller's notices alone.
        rows.push_back(
            {{"message_id", notice.messageId},
             {"message_title", orNull(notice.title)},
             {"message_content", notice.content},
             {"message_time", notice.time ? json(dayAndTime(day, *notice.time)) : json(nullptr)}});
    }
    return Reply::success({{"messages", page->slice(rows)}});
}

Reply removeNotice(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto messageId = fields.id("message_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    // Another member's notice is answered like one that does not exist.
    auto removed = std::erase_if(context.world.community().notices, [&](const Notice& notice) {
        return notice.messageId == *messageId && notice.userId == *userId;
    });
    // erase_if removes every match, so zero means the member has no such notice; removing more
    // than one still counts as a success.
    if (removed == 0) return Reply::failure(ErrorCode::UnknownRecord);
    return Reply::success("消息已删除");
}

}  // namespace

void NoticeServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_MESSAGE_LIST", Access::Member, noticeList);
    registry.add("QN_APP_MESSAGE_REMOVE", Access::Member, removeNotice);
}

}  // namespace gateway
