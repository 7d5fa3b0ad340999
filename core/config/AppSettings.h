#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"

// The app's values fixed for one installation: the gateway's address, the OAuth client, the
// WeChat registration, the URL scheme, the wallet's page. They live in one JSON object in a
// settings file, never in the source:
//
//   {"gateway_host": "http://127.0.0.1:8080", "oauth_client_id": "...",
//    "oauth_client_secret": "...", "oauth_redirect_uri": "...", "wechat_app_id": "...",
//    "url_scheme": "...", "wallet_show_url": "..."}
//
// Every one of these keys must hold a non-empty text, and the gateway host must be
// "http://" or "https://" and a host (optionally ":port") with no path and no trailing slash.
// "http://" is taken only to this machine (127.0.0.0/8, ::1, "localhost"), unless the optional
// "allow_clear_text_gateway" is true: the sign-in and every request would go unencrypted.
// Loading is all or nothing: any fault answers an Error naming the file and every fault found.
// Other keys are kept for value(). An instance never changes once made.
class AppSettings {
public:
    static foundation::Result<std::shared_ptr<const AppSettings>> load(
        const std::filesystem::path& file);
    // `source` names the values in errors (usually the file they came from).
    static foundation::Result<std::shared_ptr<const AppSettings>> fromJson(
        const nlohmann::json& values, const std::string& source);

    // Which file to load: `flag` when not empty, else $QUORIN_SETTINGS when set and not empty,
    // else settings.json in the Bundle's resources folder.
    static std::filesystem::path resolvePath(const std::optional<std::string>& flag = std::nullopt);

    // The process-wide settings. Before setCurrent, the first call loads resolvePath(); when that
    // fails the fault is logged and an empty instance (all texts "") is answered, so requests
    // fail visibly at the transport instead of crashing. Thread-safe.
    static std::shared_ptr<const AppSettings> current();
    static void setCurrent(std::shared_ptr<const AppSettings> settings);

    const std::string& gatewayHost() const { return gatewayHost_; }
    const std::string& oauthClientId() const { return oauthClientId_; }
    const std::string& oauthClientSecret() const { return oauthClientSecret_; }
    const std::string& oauthRedirectUri() const { return oauthRedirectUri_; }
    const std::string& wechatAppId() const { return wechatAppId_; }
    const std::string& urlScheme() const { return urlScheme_; }
    const std::string& walletShowUrl() const { return walletShowUrl_; }
    // Whether the gateway is reached unencrypted beyond this machine, as the settings allow.
    bool clearTextGateway() const { return clearTextGateway_; }

    // Any key of the file (none when missing or null), for settings added later.
    std::optional<nlohmann::json> value(std::string_view key) const;
    // Where the values came from.
    const std::string& source() const { return source_; }

    // Checks a gateway host as described above; the error is a reason without file.
    static std::optional<std::string> gatewayHostProblem(std::string_view host);

private:
    AppSettings() = default;
    nlohmann::json values_ = nlohmann::json::object();
    std::string source_;
    std::string gatewayHost_;
    std::string oauthClientId_;
    std::string oauthClientSecret_;
    std::string oauthRedirectUri_;
    std::string wechatAppId_;
    std::string urlScheme_;
    std::string walletShowUrl_;
    bool clearTextGateway_ = false;
};
