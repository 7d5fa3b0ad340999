#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/RequestOperation.h"
#include "foundation/Result.h"

namespace net {
class HttpClient;
struct HttpResponse;
}  // namespace net

// The one road from the screens to the gateway.
//
// Every service is one POST of a flat JSON object to the open route, or to the oauth route with
// the member's token in the "oauth_token" header. Each call returns at once; exactly one of its
// two callbacks runs later on the main thread. A gateway-level failure (status other than "Y")
// is a successful transport and reaches the success callback. Requests may be started from any
// thread. The token lives in memory only.
class QNRequestManager {
public:
    // The parsed answer; an empty one for an empty body (or a single blank).
    using Answer = GatewayAnswer;
    using Success = std::function<void(const RequestOperation&, Answer)>;
    // The operation is null when the request could not even be built.
    using Failure = std::function<void(const RequestOperation*, const foundation::Error&)>;

    static constexpr const char* kOpenRoute = "/entry/services/open/srv/route";
    static constexpr const char* kAuthRoute = "/entry/services/oauth/srv/route";
    static constexpr const char* kOauthScopeRoute = "/entry/archOauthScope.do";

    static QNRequestManager& sharedManager();
    QNRequestManager(const QNRequestManager&) = delete;
    QNRequestManager& operator=(const QNRequestManager&) = delete;

    std::shared_ptr<RequestOperation> POSTOpenSrv(const std::string& serviceCode,
                                                  const nlohmann::json& parameters, Success success,
                                                  Failure failure);
    std::shared_ptr<RequestOperation> POSTAuthSrv(const std::string& serviceCode,
                                                  const nlohmann::json& parameters, Success success,
                                                  Failure failure);
    // GET of the OAuth scope route with the login default fields overlaid by `parameters`.
    std::shared_ptr<RequestOperation> GETLoginWithParameters(const nlohmann::json& parameters,
                                                             Success success, Failure failure);

    static const nlohmann::json& defaultParams();
    // The default fields overlaid by the caller's; a caller's null removes the key.
    static nlohmann::json addDefaultParamsToDictionary(const nlohmann::json& parameters);
    // {"client_id", "client_secret"} from the settings; a new object on every call.
    static nlohmann::ordered_json getLoginDefaultParams();
    // "zh_CN" for Chinese, otherwise "en_US".
    static std::string getLanguage();

    std::optional<std::string> getAuthToken() const { return accessToken(); }
    std::optional<std::string> accessToken() const;
    void setAccessToken(std::optional<std::string> token);

    // The final body of a gateway request: defaults, the caller's keys, then "service_code" and
    // "language" over whatever the caller put there.
    static nlohmann::json buildGatewayRequest(const std::string& serviceCode,
                                              const nlohmann::json& parameters);
    // The request as logged: the secret-carrying keys left out, a picture's text as its length.
    static nlohmann::json redactForLog(const nlohmann::json& request);

    // Reads an HTTP answer as the gateway client accepts it (status 2xx, a JSON-ish content
    // type, the declared charset, JSON or an empty body). Any other answer is an Error of the
    // kind UnreadableAnswer; a failed transfer comes to the failure callback with the kind the
    // HTTP client gave it (cannot connect, timed out).
    static foundation::Result<Answer> readAnswer(const net::HttpResponse& response);

    // Lets tests send through a client of their own (null: the shared one).
    void setHttpClient(net::HttpClient* client) { client_ = client; }

private:
    QNRequestManager() = default;
    std::shared_ptr<RequestOperation> post(const char* route, const std::string& serviceCode,
                                           const nlohmann::json& parameters, bool withToken,
                                           Success success, Failure failure);
    net::HttpClient& client();

    mutable std::mutex mutex_;
    std::optional<std::string> accessToken_;
    net::HttpClient* client_ = nullptr;
};
