/*
 * Builds the parts of the feedback request: the sending time as text, the one check on the typed
 * content, and the JSON body.
 */
#include "core/settings/FeedbackRequest.h"

#include "core/util/DateFormatterFactory.h"
#include "foundation/Json.h"

namespace FeedbackRequest {

std::string timeText(foundation::DateFormatter::WallTime time) {
    return DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd HH:mm:ss").format(time);
}

std::optional<std::string> problem(const std::string& content) {
    // The refusal is the message text itself; no value means the content may be sent.
    if (content.empty()) return std::string(kEmptyMessage);
    return std::nullopt;
}

nlohmann::json parameters(const std::optional<nlohmann::json>& record, const std::string& token,
                          const std::string& content, const std::string& time) {
    // A default json is null, so a missing record, a non-object record or one without "user_id"
    // sends "member_id" as null.
    nlohmann::json memberId;
    if (record && record->is_object()) {
        if (const auto* id = foundation::Json::member(*record, "user_id")) memberId = *id;
    }
    return {
        {"member_id", memberId},
        {"oauth_token", token},
        {"suggest_content", content},
        {"time", time},
    };
}

}  // namespace FeedbackRequest
