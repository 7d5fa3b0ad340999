/*
 * Signs a member in through three steps that must run in order. requestCode gets a code from the
 * scope route, and requestAccessToken trades that code, the account and the hashed password for a
 * token held by QNRequestManager. requestUserInfo then asks for the member's record on the oauth
 * route with that token and stores it in QNLoginStatus. The first two steps send synchronously
 * through the shared client. The third is asynchronous and reports through its completion.
 */
#include "core/login/LoginExchange.h"

#include <nlohmann/json.hpp>

#include "core/config/AppSettings.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/QueryStringBuilder.h"
#include "core/gateway/ResponseHelper.h"
#include "core/login/Encryption.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "net/HttpClient.h"

namespace {

// The body of a GET of the scope route, or none after logging a transport error.
std::optional<std::string> getScope(const nlohmann::ordered_json& query) {
    // Sends through net::HttpClient::shared() directly, so a client set with
    // QNRequestManager::setHttpClient does not carry these requests.
    net::HttpRequest request;
    request.url = AppSettings::current()->gatewayHost() + QNRequestManager::kOauthScopeRoute +
                  QueryStringBuilder::queryString(query).value_or("");
    auto result = net::HttpClient::shared().sendSync(request);
    if (!result) {
        foundation::log("ERROR : GET code. {}", result.error().describe());
        return std::nullopt;
    }
    // The body is returned whatever the status; only the parsing below decides whether it is
    // usable.
    return std::move(result->body);
}

// Accepts text or a number, turning a number into text with labelText; any other kind, or a
// missing key, gives none.
std::optional<std::string> textOrNumber(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = foundation::Json::member(object, key);
    if (!value || !(value->is_string() || value->is_number())) return std::nullopt;
    return foundation::Json::labelText(*value);
}

}  // namespace

namespace LoginExchange {

namespace {

// Keeps the gateway's answer so the screen can show why the login was refused.
Result refusal(GatewayAnswer answer) {
    return {Outcome::Refused, std::move(answer)};
}

}  // namespace

std::optional<std::string> requestCode() {
    foundation::log("requestCode");
    nlohmann::ordered_json query = QNRequestManager::getLoginDefaultParams();
    query["method"] = "getCode";
    query["redirect_uri"] = AppSettings::current()->oauthRedirectUri();
    auto body = getScope(query);
    if (!body) return std::nullopt;
    auto answer = foundation::Json::parse(*body);
    // A body that does not parse, or is not an object, gives none; the code itself is never
    // written to the log.
    if (!answer || !answer->is_object()) {
        foundation::log("requestCode: the answer holds no code");
        return std::nullopt;
    }
    auto code = textOrNumber(*answer, "code");
    foundation::log(code ? "requestCode: got a code" : "requestCode: the answer holds no code");
    return code;
}

Result requestAccessToken(const std::optional<std::string>& code, const std::string& account,
                          const std::string& password) {
    foundation::log("requestAccessToken");
    // Without a code nothing is sent and the held token is left as it was.
    if (!code) return {};
    nlohmann::ordered_json query = QNRequestManager::getLoginDefaultParams();
    query["method"] = "getAccessToken";
    query["scope"] = "all";
    query["code"] = *code;
    // Only the SHA-1 base64 digest of the password goes into the query.
    query["password"] = encryption::sha1_base64(password);
    query["account"] = account;
    auto body = getScope(query);
    if (!body) return {};
    auto parsed = foundation::Json::parse(*body);
    // A body that does not parse becomes an answer with no JSON, which fails the status test below
    // and is reported as a refusal.
    GatewayAnswer answer(parsed ? std::optional<nlohmann::json>(std::move(parsed.value()))
                                : std::nullopt);
    // Judged quietly: the login screen's ending shows the refusal, once, on the main thread.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("requestAccessToken: refused");
        return refusal(std::move(answer));
    }
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // A token sent as a number is accepted as its text.
    auto token = results ? textOrNumber(*results, "access_token") : std::nullopt;
    if (!token) {
        foundation::log("requestAccessToken: the answer holds no token");
        return {};
    }
    // The token is replaced only after both the status and the token have passed their checks.
    QNRequestManager::sharedManager().setAccessToken(*token);
    foundation::log("requestAccessToken: signed in to the gateway");
    return {Outcome::TokenHeld};
}

void requestUserInfo(Completion whenDone) {
    foundation::log("requestUserInfo");
    // Wraps the completion so a null completion is skipped.
    auto done = [whenDone](const Result& result) {
        if (whenDone) whenDone(result);
    };
    // Both callbacks run on the main thread and store what came whether or not anyone still
    // waits for it.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_USER_INFO", nlohmann::json::object(),
        [done](const RequestOperation&, QNRequestManager::Answer answer) {
            if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
                foundation::log("requestUserInfo: refused");
                return done(refusal(answer));
            }
            const nlohmann::json* record = ResponseHelper::getResultDict(answer);
            if (!record) {
                foundation::log("requestUserInfo: the answer holds no record");
                // Status "Y" whose results are missing or not an object counts as a missing
                // record, not a refusal.
                return done({Outcome::RecordMissing});
            }
            // Stored before the completion runs, so the completion already sees the member's
            // record.
            QNLoginStatus::sharedInstance().setUserInfo(*record);
            foundation::log("!!! Login success !!!");
            done({Outcome::SignedIn});
        },
        [done](const RequestOperation*, const foundation::Error& error) {
            foundation::log("requestUserInfo failed: {}", error.reason);
            // A transport failure is reported as a missing record, since there is no gateway
            // answer to show.
            done({Outcome::RecordMissing});
        });
}

}  // namespace LoginExchange
