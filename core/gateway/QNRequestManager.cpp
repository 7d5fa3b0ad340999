/*
 * Builds each gateway request body from the defaults, the caller's keys, the service code and the
 * language, then logs a redacted copy of it. It serializes the body and sends it through the HTTP
 * client, which is the shared one unless a test set its own. Each send makes a RequestOperation
 * with a fresh id, and the client's completion goes through deliver. deliver records the status
 * and content type, reads the answer with readAnswer, and calls either the success or the failure
 * callback, never both. The token and the client pointer share one mutex.
 */
#include "core/gateway/QNRequestManager.h"

#include <atomic>

#include "core/config/AppSettings.h"
#include "core/gateway/CharsetDecoder.h"
#include "core/gateway/QueryStringBuilder.h"
#include "core/gateway/ReadOnlyServices.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"

namespace {

// Keys whose values are secrets: never written to the log.
constexpr const char* kSecretKeys[] = {"oauth_token", "login_pwd",     "new_pwd",    "old_psw",
                                       "new_psw",     "identify_code", "verify_code"};

// Keys whose values are pictures in text: the log names their length only.
constexpr const char* kBulkyKeys[] = {"img_binary"};

// Compared for exact equality with the response's content type, so any other spelling or case is
// refused.
constexpr const char* kAcceptedContentTypes[] = {"application/json", "text/json", "text/javascript",
                                                 "text/plain", "text/html"};

// Atomic so requests started on different threads get distinct ids; it starts at 1, so the default
// id 0 never names a sent request.
std::atomic<uint64_t> nextOperationId{1};

// statusCode and contentType keep their zero values until deliver fills them from an HTTP answer.
std::shared_ptr<RequestOperation> makeOperation(const std::string& serviceCode) {
    auto operation = std::make_shared<RequestOperation>();
    operation->id = nextOperationId++;
    operation->serviceCode = serviceCode;
    return operation;
}

// Even a request that could not be built is reported through a queued task with a null operation,
// never within the caller's own call; a null callback is skipped.
void failLater(QNRequestManager::Failure failure, foundation::Error error) {
    foundation::dispatchMain([failure = std::move(failure), error = std::move(error)] {
        if (failure) failure(nullptr, error);
    });
}

// Hands an HTTP result to the caller's callbacks (already on the main thread).
void deliver(const std::shared_ptr<RequestOperation>& operation, net::HttpResult result,
             const QNRequestManager::Success& success, const QNRequestManager::Failure& failure) {
    // A transport error leaves the operation's status at 0 and its content type empty, and passes
    // on the error kind the HTTP client gave.
    if (!result) {
        if (failure) failure(operation.get(), result.error().toError());
        return;
    }
    // Recorded before the answer is read, so a failure for an unreadable answer still carries the
    // status and type that were refused.
    operation->statusCode = result->status;
    operation->contentType = result->contentType;
    auto answer = QNRequestManager::readAnswer(result.value());
    if (!answer) {
        if (failure) failure(operation.get(), answer.error());
        return;
    }
    if (success) success(*operation, std::move(answer.value()));
}

}  // namespace

// A function-local static, built once on first use even when threads race for it.
QNRequestManager& QNRequestManager::sharedManager() {
    static QNRequestManager instance;
    return instance;
}

// The lock covers only the read of client_; the returned reference is used after the lock is
// released.
net::HttpClient& QNRequestManager::client() {
    std::lock_guard lock(mutex_);
    return client_ ? *client_ : net::HttpClient::shared();
}

const nlohmann::json& QNRequestManager::defaultParams() {
    static const nlohmann::json defaults = {{"device_type", "PHONE"}, {"version", "2.0"}};
    return defaults;
}

// Example: {"version": null, "page": 2} becomes {"device_type":"PHONE","page":2}. A non-object
// (array, null, number) is ignored and the defaults alone come back.
nlohmann::json QNRequestManager::addDefaultParamsToDictionary(const nlohmann::json& parameters) {
    nlohmann::json merged = defaultParams();
    if (!parameters.is_object()) return merged;
    for (const auto& [key, value] : parameters.items()) {
        if (value.is_null()) {
            merged.erase(key);
        } else {
            merged[key] = value;
        }
    }
    return merged;
}

// Ordered, so client_id and then client_secret lead any query built from it.
nlohmann::ordered_json QNRequestManager::getLoginDefaultParams() {
    auto settings = AppSettings::current();
    nlohmann::ordered_json params;
    params["client_id"] = settings->oauthClientId();
    params["client_secret"] = settings->oauthClientSecret();
    return params;
}

std::string QNRequestManager::getLanguage() {
    // Any language code other than exactly "zh" maps to "en_US".
    return Language::getLanguage() == Language::kChinese ? "zh_CN" : "en_US";
}

std::optional<std::string> QNRequestManager::accessToken() const {
    std::lock_guard lock(mutex_);
    return accessToken_;
}

void QNRequestManager::setAccessToken(std::optional<std::string> token) {
    std::lock_guard lock(mutex_);
    accessToken_ = std::move(token);
}

nlohmann::json QNRequestManager::buildGatewayRequest(const std::string& serviceCode,
                                                     const nlohmann::json& parameters) {
    nlohmann::json request = addDefaultParamsToDictionary(parameters);
    // An empty service code also removes any "service_code" the caller passed, so the body then
    // carries none.
    if (serviceCode.empty()) {
        request.erase("service_code");
    } else {
        request["service_code"] = serviceCode;
    }
    // Set last, so it overrides a "language" passed by the caller.
    request["language"] = getLanguage();
    return request;
}

// Works on a copy, so the request that is sent keeps its secrets. A non-object comes back
// unchanged.
nlohmann::json QNRequestManager::redactForLog(const nlohmann::json& request) {
    nlohmann::json logged = request;
    if (!logged.is_object()) return logged;
    for (const char* key : kSecretKeys) logged.erase(key);
    // Example: an img_binary string of 12000 characters is logged as "(12000 characters)". A bulky
    // key whose value is not a string is logged as it is.
    for (const char* key : kBulkyKeys) {
        auto value = logged.find(key);
        if (value != logged.end() && value->is_string()) {
            *value =
                "(" + std::to_string(value->get_ref<const std::string&>().size()) + " characters)";
        }
    }
    return logged;
}

namespace {

// An answer the client cannot use: what a member hears of it is that it could not be read.
foundation::Error unreadable(std::string reason) {
    // No source position is given; the reason and the kind are all a caller gets.
    return foundation::Error{.file = {},
                             .line = 0,
                             .reason = std::move(reason),
                             .kind = foundation::ErrorKind::UnreadableAnswer};
}

}  // namespace

foundation::Result<QNRequestManager::Answer> QNRequestManager::readAnswer(
    const net::HttpResponse& response) {
    // 200 through 299 inclusive pass; for example, 304 becomes "Request failed: unacceptable
    // status (304)".
    if (response.status < 200 || response.status > 299) {
        return unreadable("Request failed: unacceptable status (" +
                          std::to_string(response.status) + ")");
    }
    bool accepted = false;
    for (const char* type : kAcceptedContentTypes)
        accepted = accepted || response.contentType == type;
    if (!accepted) {
        // The type is the answer's own text: the error names the check that refused it, not
        // what the answer held.
        return unreadable(response.contentType.empty()
                              ? "Request failed: no content-type"
                              : "Request failed: unacceptable content-type");
    }
    // Decoded by the charset the response declared; a decoding failure's own reason becomes the
    // unreadable answer's reason.
    auto text = CharsetDecoder::toUtf8(response.body, response.charset);
    if (!text) return unreadable(text.error().reason);
    // An empty or single-blank body is a success with an empty Answer, so the success callback can
    // receive an answer that holds no status.
    if (text->empty() || *text == " ") return Answer{};
    auto parsed = foundation::Json::parse(*text);
    if (!parsed) return unreadable("The answer is not JSON: " + parsed.error().reason);
    return Answer{std::move(parsed.value())};
}

std::shared_ptr<RequestOperation> QNRequestManager::POSTOpenSrv(const std::string& serviceCode,
                                                                const nlohmann::json& parameters,
                                                                Success success, Failure failure) {
    // The open route sends no token header.
    return post(kOpenRoute, serviceCode, parameters, false, std::move(success), std::move(failure));
}

std::shared_ptr<RequestOperation> QNRequestManager::POSTAuthSrv(const std::string& serviceCode,
                                                                const nlohmann::json& parameters,
                                                                Success success, Failure failure) {
    // The oauth route carries the token header, but only while a token is held.
    return post(kAuthRoute, serviceCode, parameters, true, std::move(success), std::move(failure));
}

std::shared_ptr<RequestOperation> QNRequestManager::post(const char* route,
                                                         const std::string& serviceCode,
                                                         const nlohmann::json& parameters,
                                                         bool withToken, Success success,
                                                         Failure failure) {
    nlohmann::json request = buildGatewayRequest(serviceCode, parameters);
    // Logged before serialization, so even a body that fails to serialize is in the log, without
    // its secrets.
    foundation::log("service : {}, params = {}", serviceCode, redactForLog(request));
    auto body = foundation::Json::serialize(request);
    // On failure the caller gets a null operation back, and the failure callback runs later on the
    // main loop.
    if (!body) {
        failLater(std::move(failure), body.error());
        return nullptr;
    }
    net::HttpRequest http;
    http.method = "POST";
    // Host and route are joined with nothing added between them.
    http.url = AppSettings::current()->gatewayHost() + route;
    http.headers.emplace_back("Content-Type", "application/json");
    http.headers.emplace_back("Accept", "application/json");
    if (withToken) {
        // Without a held token the request still goes out, just without the header.
        if (auto token = accessToken()) http.headers.emplace_back("oauth_token", *token);
    }
    http.body = std::move(body.value());
    // Only a query may be sent again by the transport; every other service goes out once.
    http.repeatable = ReadOnlyServices::includes(serviceCode);
    // Made only after the body serialized, so a request that fails to build uses up no id.
    auto operation = makeOperation(serviceCode);
    // The callback holds the operation's shared pointer, so the operation outlives the caller's
    // copy until the client completes.
    client().send(std::move(http), [operation, success = std::move(success),
                                    failure = std::move(failure)](net::HttpResult result) {
        deliver(operation, std::move(result), success, failure);
    });
    return operation;
}

std::shared_ptr<RequestOperation> QNRequestManager::GETLoginWithParameters(
    const nlohmann::json& parameters, Success success, Failure failure) {
    // The caller's keys overwrite the defaults, client_id included. Unlike the POST bodies, a null
    // value is kept, and queryString writes it as a bare key.
    nlohmann::ordered_json query = getLoginDefaultParams();
    if (parameters.is_object()) {
        for (const auto& [key, value] : parameters.items()) query[key] = value;
    }
    net::HttpRequest http;
    // The query always holds at least the two default keys, so the empty text from value_or is
    // never used here.
    http.url = AppSettings::current()->gatewayHost() + kOauthScopeRoute +
               QueryStringBuilder::queryString(query).value_or("");
    // The empty service code is what marks a scope-route operation.
    auto operation = makeOperation("");
    client().send(std::move(http), [operation, success = std::move(success),
                                    failure = std::move(failure)](net::HttpResult result) {
        deliver(operation, std::move(result), success, failure);
    });
    return operation;
}
