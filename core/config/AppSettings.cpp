#include "core/config/AppSettings.h"

#include <cstdlib>
#include <mutex>

#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/SettingsFile.h"

using foundation::Error;
using foundation::Result;

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<const AppSettings> settings;
};

Current& currentSlot() {
    static Current slot;
    return slot;
}

bool isPortText(std::string_view text) {
    if (text.empty() || text.size() > 5) return false;
    unsigned port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    return port >= 1 && port <= 65535;
}

}  // namespace

std::optional<std::string> AppSettings::gatewayHostProblem(std::string_view host) {
    std::string_view rest;
    if (host.starts_with("http://")) {
        rest = host.substr(7);
    } else if (host.starts_with("https://")) {
        rest = host.substr(8);
    } else {
        return "must begin with http:// or https://";
    }
    if (rest.empty()) return "names no host";
    for (char c : rest) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return "must not hold blanks";
    }
    if (rest.back() == '/') return "must not end with a slash";
    if (rest.find_first_of("/?#") != std::string_view::npos)
        return "must not hold a path, query or fragment";

    std::string_view name = rest;
    std::optional<std::string_view> port;
    if (rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos) return "has an unclosed [ in its host";
        name = rest.substr(0, close + 1);
        auto after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "has text after its host";
            port = after.substr(1);
        }
    } else if (auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        name = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (name.empty() || name == "[]") return "names no host";
    if (port && !isPortText(*port)) return "has a port that is not a number from 1 to 65535";
    return std::nullopt;
}

Result<std::shared_ptr<const AppSettings>> AppSettings::fromJson(const nlohmann::json& values,
                                                                 const std::string& source) {
    if (!values.is_object())
        return Error{.file = source, .line = 0, .reason = "must hold a JSON object"};

    auto settings = std::shared_ptr<AppSettings>(new AppSettings());
    settings->values_ = values;
    settings->source_ = source;
    std::string problems;
    auto note = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    auto take = [&](const char* key, std::string& into) {
        auto it = values.find(key);
        if (it == values.end() || it->is_null()) {
            note(std::string("\"") + key + "\" is missing");
        } else if (!it->is_string()) {
            note(std::string("\"") + key + "\" must be a text");
        } else if (it->get_ref<const std::string&>().empty()) {
            note(std::string("\"") + key + "\" is empty");
        } else {
            into = it->get<std::string>();
        }
    };
    take("gateway_host", settings->gatewayHost_);
    take("oauth_client_id", settings->oauthClientId_);
    take("oauth_client_secret", settings->oauthClientSecret_);
    take("oauth_redirect_uri", settings->oauthRedirectUri_);
    take("wechat_app_id", settings->wechatAppId_);
    take("url_scheme", settings->urlScheme_);
    take("wallet_show_url", settings->walletShowUrl_);
    if (!settings->gatewayHost_.empty()) {
        if (auto problem = gatewayHostProblem(settings->gatewayHost_))
            note("\"gateway_host\" \"" + settings->gatewayHost_ + "\" " + *problem);
    }
    if (!problems.empty()) return Error{.file = source, .line = 0, .reason = problems};
    return std::shared_ptr<const AppSettings>(std::move(settings));
}

Result<std::shared_ptr<const AppSettings>> AppSettings::load(const std::filesystem::path& file) {
    auto values = foundation::SettingsFile::read(file);
    if (!values) return values.error();
    return fromJson(*values, file.string());
}

std::filesystem::path AppSettings::resolvePath(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (const char* env = std::getenv("QUORIN_SETTINGS"); env && *env) return env;
    return foundation::Bundle::main().resourcesDirectory() / "settings.json";
}

std::shared_ptr<const AppSettings> AppSettings::current() {
    auto& slot = currentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.settings) {
        auto loaded = load(resolvePath());
        if (loaded) {
            slot.settings = *loaded;
        } else {
            foundation::log("settings: {}", loaded.error());
            auto empty = std::shared_ptr<AppSettings>(new AppSettings());
            empty->source_ = loaded.error().file;
            slot.settings = std::move(empty);
        }
    }
    return slot.settings;
}

void AppSettings::setCurrent(std::shared_ptr<const AppSettings> settings) {
    auto& slot = currentSlot();
    std::lock_guard lock(slot.mutex);
    slot.settings = std::move(settings);
}

std::optional<nlohmann::json> AppSettings::value(std::string_view key) const {
    auto found = foundation::Json::member(values_, key);
    if (!found) return std::nullopt;
    return *found;
}
