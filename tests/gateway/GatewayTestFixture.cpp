/*
 * Implements the in-process gateway fixture. SetUp fixes the clock, then starts a server whose
 * clock and log hooks read and write this fixture's own state; TearDown drops the client and stops
 * the server. Requests are built as JSON bodies by request, posted over the httplib client, and
 * turned by parse into a discarded value when no readable answer came back. signIn chains two
 * login steps. The clock is an atomic seconds count that the server reads from its own threads,
 * and log lines are gathered under a mutex with a condition variable, so logLinesWith can wait for
 * lines the server writes after it answers.
 */
#include "GatewayTestFixture.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Crypto.h"

namespace gateway::testing {

namespace {
// The client credentials live only in the shipped settings file.
const Settings& shippedSettings() {
    // Built once, on the first call, so every test shares one loaded settings object; a load
    // failure aborts the whole test program, because the credential pointers below cannot be
    // formed without it.
    static const Settings settings = [] {
        auto loaded = Settings::load(GatewayConfig::withShippedData().settingsFile);
        if (!loaded.ok()) {
            std::fprintf(stderr, "gateway settings: %s\n", loaded.error().c_str());
            std::abort();
        }
        return std::move(loaded).value();
    }();
    return settings;
}
}  // namespace

// These point into strings owned by the function-local static, which lives until the program ends,
// so the c_str pointers stay valid for every test.
const char* const kClientId = shippedSettings().clientId.c_str();
const char* const kClientSecret = shippedSettings().clientSecret.c_str();
const char* const kOpenRoute = GatewayServer::kOpenRoute;
const char* const kOAuthRoute = GatewayServer::kOAuthRoute;

json parse(const httplib::Result& result) {
    // A request that got no answer (refused connection, timeout) gives a discarded value, and
    // parsing with exceptions off gives one for a body that is not JSON, so callers meet one kind
    // of failure either way.
    if (!result) return json::value_t::discarded;
    return json::parse(result->body, nullptr, false);
}

void GatewayTest::SetUp() {
    setLocalTime(2026, 3, 10, 14, 40);
    startServer();
}

void GatewayTest::TearDown() {
    stopServer();
}

void GatewayTest::setLocalTime(int year, int month, int day, int hour, int minute) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // tm_isdst -1 lets mktime decide whether daylight saving applies on that date, so the seconds
    // match the wall-clock moment in the machine's time zone.
    parts.tm_isdst = -1;
    clockSeconds_ = static_cast<long long>(std::mktime(&parts));
}

void GatewayTest::startServer(const std::function<void(GatewayConfig&)>& adjust) {
    stopServer();
    GatewayConfig config = GatewayConfig::withShippedData();
    // Reads the atomic on every call, so advanceClock takes effect on the next request without a
    // restart; the lambda holds this, so the server must stop before the fixture goes, as TearDown
    // ensures.
    config.clock = [this] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(clockSeconds_.load()));
    };
    config.log = [this](const std::string& line) {
        {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        }
        logGrew_.notify_all();
    };
    config.workerThreads = 8;
    // adjust runs last, so a test's changes override the fixture's defaults, workerThreads
    // included.
    if (adjust) adjust(config);
    auto made = GatewayServer::create(config);
    // ASSERT returns only from this function, so after a failure server or client stays empty and
    // the test body still runs.
    ASSERT_TRUE(made.ok()) << made.error();
    server = std::move(made).value();
    auto problem = server->start();
    ASSERT_FALSE(problem.has_value()) << *problem;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
}

void GatewayTest::stopServer() {
    // Works when nothing was started, which is why startServer can call it first to restart.
    client.reset();
    if (server) server->stop();
    server.reset();
}

json GatewayTest::request(const std::string& serviceCode, const json& params) {
    json body = {{"device_type", "PHONE"}, {"version", "2.0"}};
    // Service keys may overwrite the device fields, but service_code and language are set
    // afterwards and always win: params {"version":"1.0"} replace the version, while
    // {"language":"en"} ends up as zh_CN.
    for (const auto& [key, value] : params.items()) body[key] = value;
    body["service_code"] = serviceCode;
    body["language"] = "zh_CN";
    return body;
}

httplib::Result GatewayTest::post(const std::string& path, const std::string& body,
                                  const httplib::Headers& headers) {
    return client->Post(path.c_str(), headers, body, "application/json");
}

httplib::Result GatewayTest::get(const std::string& pathAndQuery) {
    return client->Get(pathAndQuery.c_str());
}

json GatewayTest::open(const std::string& serviceCode, const json& params) {
    return parse(post(kOpenRoute, request(serviceCode, params).dump()));
}

json GatewayTest::oauth(const std::string& serviceCode, const json& params,
                        const std::string& token) {
    httplib::Headers headers;
    // An empty token sends no header at all, so tests can call the oauth route unauthenticated.
    if (!token.empty()) headers.emplace("oauth_token", token);
    return parse(post(kOAuthRoute, request(serviceCode, params).dump(), headers));
}

std::string GatewayTest::loginQuery(const json& params) const {
    std::string query;
    for (const auto& [key, value] : params.items()) {
        // The first pair takes "?" and the rest "&"; nlohmann objects iterate their keys in sorted
        // order, so the query lists keys alphabetically. get<std::string> throws for any value
        // that is not a string.
        query += query.empty() ? "?" : "&";
        query += httplib::detail::encode_query_param(key) + "=" +
                 httplib::detail::encode_query_param(value.get<std::string>());
    }
    return std::string(GatewayServer::kLoginRoute) + query;
}

json GatewayTest::loginStep(const json& params) {
    return parse(get(loginQuery(params)));
}

std::string GatewayTest::signIn(const std::string& account, const std::string& password) {
    json code = loginStep({{"client_id", kClientId},
                           {"client_secret", kClientSecret},
                           {"method", "getCode"},
                           {"redirect_uri", "http://127.0.0.1:8080/oauth/callback"}});
    // Any failure of the first step ends sign-in with an empty token, which callers take as a
    // refusal.
    if (!code.is_object() || !code.contains("code")) return {};
    json token = loginStep({{"client_id", kClientId},
                            {"client_secret", kClientSecret},
                            {"method", "getAccessToken"},
                            {"scope", "all"},
                            {"code", code["code"]},
                            {"password", crypto::sha1Base64(password)},
                            {"account", account}});
    // The password travels as its SHA-1 Base64 digest, and the code from the first step links the
    // two requests.
    if (!token.is_object() || token.value("status", "") != "Y") return {};
    return token["results"].value("access_token", "");
}

std::vector<std::string> GatewayTest::logLines() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::vector<std::string> GatewayTest::logLinesWith(const std::string& text, std::size_t count,
                                                   std::chrono::milliseconds within) const {
    std::vector<std::string> found;
    std::unique_lock lock(logMutex_);
    // The predicate rebuilds found from the whole log on each wake, so lines written before the
    // call count too; with the defaults (count 0, no wait) it returns at once. On timeout, found
    // holds the matches from the last check.
    logGrew_.wait_for(lock, within, [&] {
        found.clear();
        for (const std::string& line : log_) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found.size() >= count;
    });
    return found;
}

}  // namespace gateway::testing
