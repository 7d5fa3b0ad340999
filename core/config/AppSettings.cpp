/*
 * Loads and checks the installation settings and keeps the process-wide instance. fromJson reads
 * each required text through one helper, gathers every fault into a single message, then checks
 * the gateway host: gatewayHostProblem for its form, then whether plain http reaches beyond this
 * machine. load reads the file and passes its JSON to fromJson. current loads resolvePath() once
 * under a mutex and keeps the result; setCurrent replaces it.
 */
#include "core/config/AppSettings.h"

#include <cstdlib>
#include <mutex>

#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/SettingsFile.h"
#include "net/Loopback.h"

using foundation::Error;
using foundation::Result;

namespace {

// The settings in force and the lock guarding them; callers keep the shared_ptr they got, so
// replacing it never changes an instance already handed out.
struct Current {
    std::mutex mutex;
    std::shared_ptr<const AppSettings> settings;
};

Current& currentSlot() {
    static Current slot;
    return slot;
}

bool isPortText(std::string_view text) {
    // At most five digits, so the sum cannot overflow: "65535" passes, while "65536", "0", "" and
    // "80a" fail.
    if (text.empty() || text.size() > 5) return false;
    unsigned port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    return port >= 1 && port <= 65535;
}

constexpr const char* kAllowClearText = "allow_clear_text_gateway";

// The host and the port's text of what follows "http://" or "https://" ("[::1]" with its
// brackets, no port: none).
std::pair<std::string_view, std::optional<std::string_view>> splitHostAndPort(
    std::string_view rest) {
    // A bracketed IPv6 host keeps its brackets: "[::1]:8080" gives "[::1]" and "8080"; text after
    // the bracket without a colon is passed on as the port text.
    if (rest.starts_with('[')) {
        auto close = rest.find(']');
        if (close == std::string_view::npos) return {rest, std::nullopt};
        auto after = rest.substr(close + 1);
        if (after.empty()) return {rest.substr(0, close + 1), std::nullopt};
        return {rest.substr(0, close + 1), after.substr(after.front() == ':' ? 1 : 0)};
    }
    // Otherwise the last colon splits: "example.org:443" gives "example.org" and "443", and
    // "host:" an empty port text, which fails isPortText.
    auto colon = rest.rfind(':');
    if (colon == std::string_view::npos) return {rest, std::nullopt};
    return {rest.substr(0, colon), rest.substr(colon + 1)};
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
        // Bytes up to the space and DEL count as blanks; bytes above 127 pass, as the unsigned
        // cast keeps them from reading negative.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return "must not hold blanks";
    }
    if (rest.back() == '/') return "must not end with a slash";
    if (rest.find_first_of("/?#") != std::string_view::npos)
        return "must not hold a path, query or fragment";

    // Tested here because the split below would take any text after the closing bracket as the
    // port.
    if (rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos) return "has an unclosed [ in its host";
        auto after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "has text after its host";
    }
    auto [name, port] = splitHostAndPort(rest);
    if (name.empty() || name == "[]") return "names no host";
    if (port && !isPortText(*port)) return "has a port that is not a number from 1 to 65535";
    return std::nullopt;
}

Result<std::shared_ptr<const AppSettings>> AppSettings::fromJson(const nlohmann::json& values,
                                                                 const std::string& source) {
    if (!values.is_object())
        return Error{.file = source, .line = 0, .reason = "must hold a JSON object"};

    // Built mutable and handed out as const only once every check has passed; on any fault it is
    // dropped.
    auto settings = std::shared_ptr<AppSettings>(new AppSettings());
    settings->values_ = values;
    settings->source_ = source;
    std::string problems;
    // Faults are joined with "; " so one Error names every one of them.
    auto note = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    // Missing and null read alike; a key that fails leaves its field empty, and the later checks
    // go on.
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
    bool allowClearText = false;
    if (auto it = values.find(kAllowClearText); it != values.end() && !it->is_null()) {
        if (it->is_boolean()) {
            allowClearText = it->get<bool>();
        } else {
            note(std::string("\"") + kAllowClearText + "\" must be true or false");
        }
    }
    // An empty host was already noted by take, so only a present host is checked.
    if (!settings->gatewayHost_.empty()) {
        const std::string& host = settings->gatewayHost_;
        if (auto problem = gatewayHostProblem(host)) {
            note("\"gateway_host\" \"" + host + "\" " + *problem);
        } else if (host.starts_with("http://") &&
                   !net::isLoopbackHost(splitHostAndPort(std::string_view(host).substr(7)).first)) {
            // The sign-in sends the password's digest, the client secret and the code, and
            // every request after it the token: in clear text only where someone chose so.
            if (allowClearText) {
                settings->clearTextGateway_ = true;
            } else {
                note("\"gateway_host\" \"" + host +
                     "\" would carry the sign-in and every request unencrypted to a host that "
                     "is not this machine: use https://, or set \"" +
                     kAllowClearText + "\": true");
            }
        }
    }
    // All or nothing: any fault discards every value read.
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
    // A set but empty variable falls through to the bundled file.
    if (const char* env = std::getenv("QUORIN_SETTINGS"); env && *env) return env;
    return foundation::Bundle::main().resourcesDirectory() / "settings.json";
}

std::shared_ptr<const AppSettings> AppSettings::current() {
    auto& slot = currentSlot();
    std::lock_guard lock(slot.mutex);
    // Loaded only once: a failed load stores the empty instance as well, so later calls do not
    // retry until setCurrent replaces it.
    if (!slot.settings) {
        auto loaded = load(resolvePath());
        if (loaded) {
            slot.settings = *loaded;
        } else {
            foundation::log("settings: {}", loaded.error());
            auto empty = std::shared_ptr<AppSettings>(new AppSettings());
            // The empty instance still names the file that failed, for source().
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
    // Looks the key up in the whole stored object, so keys without a field of their own are
    // reachable too; a found value is returned as a copy.
    auto found = foundation::Json::member(values_, key);
    if (!found) return std::nullopt;
    return *found;
}
