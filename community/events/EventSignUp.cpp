/*
 * Builds the event sign-up request from the event's identifier and the member's stored details,
 * then posts it and reports the outcome in alerts. requestBody refuses an event that has no usable
 * identifier. signUp turns that refusal, or a null event, into the bad-record alert and sends
 * nothing.
 */
#include "community/events/EventSignUp.h"

#include "community/common/RecordId.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"
#include "foundation/Log.h"

namespace EventSignUp {

std::optional<nlohmann::json> requestBody(const nlohmann::json& event) {
    if (!RecordId::usable(event, "activty_id")) return std::nullopt;
    auto& status = QNLoginStatus::sharedInstance();
    nlohmann::json body = {
        {"apply_name", status.userInfoText("company_name")},
        {"apply_telephone", status.userInfoText("account")},
        {"apply_num", "1"},
        {"apply_5t_id", event["activty_id"]},
    };
    // The token is added only when the manager holds one; without it the body is still returned.
    if (auto token = QNRequestManager::sharedManager().accessToken()) body["oauth_token"] = *token;
    return body;
}

void signUp(const nlohmann::json* event) {
    auto body = event ? requestBody(*event) : std::nullopt;
    if (!body) {
        MessageAlert::show(kBadRecordMessage);
        return;
    }
    QNRequestManager::sharedManager().POSTAuthSrv(
        kService, *body,
        [](const RequestOperation&, QNRequestManager::Answer answer) {
            // Only answers marked accepted go on to the success alert.
            if (!ResponseHelper::isResponseStatusYes(answer)) return;
            auto message = answer.resultText();
            MessageAlert::show(
                message ? *message : Language::text("events.signup.success", "报名成功"),
                {.button = "确定"});
        },
        logOnlyFailure("error-----"));
}

}  // namespace EventSignUp
