/*
 * Builds and runs the demo HTTP gateway. create loads the settings, the seed world, the static
 * folder, the misbehaviour rules and the commerce data, failing at the first problem, and the
 * constructor registers the service groups and installs the routes. A request on the open or OAuth
 * route is parsed into a JSON object with a service code and passed through the misbehaviour
 * table. It is then dispatched, under worldMutex_, to a registered handler. The login,
 * payment-simulation and control routes follow the same pattern. Each handler records its outcome
 * in the per-request RequestNote, which the logger, or logUnanswered for requests that got no
 * answer, writes out as one line.
 */
#include "GatewayServer.h"

#include <httplib.h>

#include <csignal>
#include <iostream>

#include "AuthServices.h"
#include "BookingServices.h"
#include "BuildingServices.h"
#include "CompanyMemberServices.h"
#include "ConnectionServer.h"
#include "EventServices.h"
#include "HeadlineServices.h"
#include "LoginExchange.h"
#include "MeetingServices.h"
#include "MemberCentreServices.h"
#include "NoticeServices.h"
#include "OrderServices.h"
#include "PaymentServices.h"
#include "PaymentSimulation.h"
#include "ProfileServices.h"
#include "PublicAddress.h"
#include "RequestNote.h"
#include "SafeJson.h"
#include "SiteServices.h"
#include "VendorServices.h"

#ifndef QUORIN_GATEWAY_DATA_DIR
// Used when the build does not set a data folder; the relative path is resolved against the
// working directory at the time of use.
#define QUORIN_GATEWAY_DATA_DIR "gateway/data"
#endif

namespace gateway {

namespace {

using nlohmann::json;

// JSON is UTF-8 by definition; the plain type is what every client checks for.
constexpr const char* kJsonType = "application/json";
// Long past the app's own 60 s time-out; the server's stop releases a held request sooner.
constexpr std::chrono::seconds kHoldLimit{600};
// Bodies larger than this are not even read; those up to it get the "too large" envelope.
constexpr std::size_t kReadLimitBytes = 8u << 20;
// Connections not yet taken by a worker; a burst beyond it waits for the client to retry.
constexpr int kListenBacklog = 1024;
// How often a held request looks whether its client is still there.
constexpr std::chrono::milliseconds kHoldPoll{50};

// Decides whether an HTTP-layer error or an exception is answered with a JSON envelope rather than
// plain text.
bool isServiceRoute(const std::string& path) {
    return path == GatewayServer::kOpenRoute || path == GatewayServer::kOAuthRoute;
}

// Compares the text form of the address exactly, so only these three spellings count as loopback
// for the control route.
bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// Service codes go into the log only when they look like one.
std::string loggableCode(const std::string& code) {
    // "user_info" is logged as it is, while "a b", an empty code or a code longer than 64
    // characters is logged as "?".
    bool plain =
        !code.empty() && code.size() <= 64 &&
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
            std::string::npos;
    return plain ? code : "?";
}

// Every envelope goes out as HTTP 200, failures included. The outcome is "Y", or "N " followed by
// the error code cut to 32 printable characters.
void sendReply(httplib::Response& response, const Reply& reply) {
    response.status = 200;
    response.set_content(reply.body(), kJsonType);
    RequestNote::current().outcome =
        reply.ok ? "Y" : "N " + RequestLog::printable(reply.errorCode, 32);
}

struct ServiceRequest {
    json body;
    std::string code;
};

// A service request's body and its service code; none for a body too large, not a JSON object
// or without a service code.
std::optional<ServiceRequest> readServiceRequest(std::string_view text) {
    // The size is checked before parsing, so an oversized body that the HTTP layer accepted is
    // never parsed.
    if (text.size() > GatewayServer::kMaxBodyBytes) return std::nullopt;
    json body = parseJsonSafely(text);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    auto code = body.find("service_code");
    // An empty service code is refused here, so lookup, logging and misbehaviour only ever see a
    // non-empty code.
    if (code == body.end() || !code->is_string() || code->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    std::string serviceCode = code->get<std::string>();
    return ServiceRequest{std::move(body), std::move(serviceCode)};
}

}  // namespace

GatewayConfig GatewayConfig::withShippedData() {
    GatewayConfig config;
    std::filesystem::path data = QUORIN_GATEWAY_DATA_DIR;
    config.seedFile = data / "seed.json";
    config.settingsFile = data / "settings.json";
    config.staticDir = data / "static";
    config.commerceFile = data / "commerce.json";
    return config;
}

// The steps run in a fixed order. The misbehaviour rules and the commerce data are applied only
// after construction, because they live in the server and commerce is started against the world
// already built, at server->now(), so a configured clock also applies there. On any failure the
// half-built server is released by its unique_ptr.
Expected<std::unique_ptr<GatewayServer>> GatewayServer::create(GatewayConfig config) {
    using Made = Expected<std::unique_ptr<GatewayServer>>;
    auto settings = Settings::load(config.settingsFile);
    if (!settings) return Made::failure(settings.error());
    auto seed = loadSeed(config.seedFile);
    if (!seed) return Made::failure(seed.error());
    std::error_code error;
    if (!std::filesystem::is_directory(config.staticDir, error)) {
        return Made::failure(config.staticDir.string() + ": not a folder");
    }
    std::unique_ptr<GatewayServer> server(
        new GatewayServer(std::move(config), std::move(settings).value(), std::move(seed).value()));
    if (auto problem = server->misbehaviour_.applyRules(server->config_.misbehave)) {
        return Made::failure("--misbehave " + *problem);
    }
    auto commerce = loadCommerceSeed(server->config_.commerceFile);
    if (!commerce) return Made::failure(commerce.error());
    if (auto problem = server->world_.commerce().start(std::move(commerce).value(), server->world_,
                                                       server->now())) {
        return Made::failure(server->config_.commerceFile.string() + ": " + *problem);
    }
    return Made(std::move(server));
}

// sessions_ and staticFiles_ are built from the members settings_ and config_, not from the
// parameters, which are empty after their moves. The log falls back to standard error, and the
// connection layer calls logUnanswered for requests that got no answer.
GatewayServer::GatewayServer(GatewayConfig config, Settings settings, Seed seed)
    : config_(std::move(config)),
      settings_(std::move(settings)),
      world_(std::move(seed)),
      sessions_(settings_),
      staticFiles_(config_.staticDir, uploads_),
      log_(config_.log ? config_.log : [](const std::string& line) { std::cerr << line << '\n'; }),
      server_(std::make_unique<ConnectionServer>(
          config_.connections, config_.workerThreads,
          [this](const RequestNote& note) { logUnanswered(note); })) {
    AuthServices::install(registry_);
    ProfileServices::install(registry_);
    SiteServices::install(registry_);
    BookingServices::install(registry_);
    // The member centre and the community screens.
    CompanyMemberServices::install(registry_);
    MemberCentreServices::install(registry_);
    NoticeServices::install(registry_);
    EventServices::install(registry_);
    HeadlineServices::install(registry_);
    BuildingServices::install(registry_);
    OrderServices::install(registry_);
    PaymentServices::install(registry_);
    MeetingServices::install(registry_);
    VendorServices::install(registry_);
    // The listener is handed to both the sessions and the commerce data, only when one is
    // configured.
    if (config_.secretHandedOut) {
        sessions_.setSecretListener(config_.secretHandedOut);
        world_.commerce().setSecretListener(config_.secretHandedOut);
    }
    installRoutes();
}

GatewayServer::~GatewayServer() {
    stop();
}

// A request that never arrived whole (408), or whose answer could not be written (499), still
// gets its line.
void GatewayServer::logUnanswered(const RequestNote& note) {
    // An outcome set by a handler means the answer existed but could not be delivered, giving 499.
    // An empty outcome means the request never arrived whole, giving 408.
    bool handled = !note.outcome.empty();
    auto elapsed = std::chrono::steady_clock::now() - note.started;
    log_.write({note.remote, "-", "-", note.service, handled ? 499 : 408,
                handled ? note.outcome + ", not delivered" : "dropped: incomplete request",
                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()});
}

// A configured clock replaces the system clock for every time a service or simulation sees.
TimePoint GatewayServer::now() const {
    return config_.clock ? config_.clock() : std::chrono::system_clock::now();
}

std::string GatewayServer::baseAddress() const {
    std::string host =
        config_.host.find(':') != std::string::npos ? "[" + config_.host + "]" : config_.host;
    return "http://" + host + ":" + std::to_string(port_);
}

void GatewayServer::installRoutes() {
    httplib::Server& server = *server_;
    // The HTTP layer refuses larger bodies with 413, which the error handler below turns into an
    // envelope on service routes.
    server.set_payload_max_length(kReadLimitBytes);

    server.Post(kOpenRoute, [this](const httplib::Request& request, httplib::Response& response) {
        handleService(request, response, Route::Open);
    });
    server.Post(kOAuthRoute, [this](const httplib::Request& request, httplib::Response& response) {
        handleService(request, response, Route::OAuth);
    });
    // A GET on a service route still gets a malformed-request envelope rather than a 404.
    auto wrongMethod = [](const httplib::Request&, httplib::Response& response) {
        sendReply(response, Reply::failure(ErrorCode::MalformedRequest));
    };
    server.Get(kOpenRoute, wrongMethod);
    server.Get(kOAuthRoute, wrongMethod);
    server.Get(R"(/entry/archOauthScope\.do)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   handleLogin(request, response);
               });
    server.Get(R"(/static/.*)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   handleStatic(request, response);
               });
    // The demo's wallet and card services, which the app's stand-ins for the payment libraries
    // settle payments with.
    auto simulation = [this](Settle settle, const char* name) {
        return [this, settle, name](const httplib::Request& request, httplib::Response& response) {
            RequestNote& note = RequestNote::current();
            note.service = name;
            if (misbehave(name, response)) return;
            PaymentSimulation::Outcome outcome = answerSimulation(settle, request.body);
            response.status = 200;
            response.set_content(dumpJson(outcome.answer), kJsonType);
            note.outcome = RequestLog::printable(outcome.logged, 16);
        };
    };
    server.Post(PaymentSimulation::kWalletRoute,
                simulation(&PaymentSimulation::settleWallet, "wallet"));
    server.Post(PaymentSimulation::kCardRoute, simulation(&PaymentSimulation::settleCard, "card"));
    server.Post(PaymentSimulation::kCardResultRoute,
                simulation(&PaymentSimulation::cardResult, "card-result"));
    // Without this option the control route is not installed, so requests to it get the error
    // handler's "not found".
    if (config_.enableControl) {
        auto control = [this](const httplib::Request& request, httplib::Response& response) {
            handleControl(request, response);
        };
        server.Post(kControlRoute, control);
        server.Get(kControlRoute, control);
    }

    // Errors found by the HTTP layer itself: a body too large to read gets an envelope like
    // every other malformed request; anything else a short text.
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        RequestNote& note = RequestNote::current();
        // What follows a request the HTTP layer could not read is no request of its own.
        if (response.status == 400 || response.status == 413 || response.status == 414) {
            note.closeConnection = true;
        }
        // sendReply also replaces the 413 status with 200, so the app reads an ordinary failure
        // envelope.
        if (isServiceRoute(request.path) && response.status == 413) {
            sendReply(response, Reply::failure(ErrorCode::MalformedRequest));
            return;
        }
        if (response.body.empty()) {
            response.set_content(response.status == 404 ? "not found\n" : "request refused\n",
                                 "text/plain; charset=utf-8");
        }
        // An outcome a handler already set, such as a misbehaviour, is kept rather than
        // overwritten.
        if (note.outcome.empty()) note.outcome = "refused";
    });
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
            // A fault of ours must still leave the app with an envelope to read.
            if (isServiceRoute(request.path)) {
                sendReply(response, Reply::failure(ErrorCode::MalformedRequest));
            } else {
                response.status = 500;
                response.set_content("internal error\n", "text/plain; charset=utf-8");
            }
            RequestNote::current().outcome = "exception";
        });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        RequestNote& note = RequestNote::current();
        auto elapsed = std::chrono::steady_clock::now() - note.started;
        // A request refused before it was read whole has no address of its own yet.
        const std::string& remote = request.remote_addr.empty() ? note.remote : request.remote_addr;
        // A reset connection carried no answer, so no status either.
        int status = note.resetConnection ? 0 : response.status;
        // A lost answer keeps the real outcome of the served request, marked so the log shows that
        // the client never received it.
        std::string outcome = note.answerLost ? "misbehave lost, " + note.outcome : note.outcome;
        log_.write({remote, request.method, request.path, note.service, status, outcome,
                    std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()});
        note.logged = true;
    });
}

// Returns none on success, or the reason why the server could not start.
std::optional<std::string> GatewayServer::start() {
    if (serving_.joinable()) return "already started";
    if (!server_->usable()) return "cannot watch connections (no epoll set)";
    // A client that goes away mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // With port 0 the HTTP layer picks a free port and returns it. Otherwise the configured port
    // is kept if binding succeeds, and -1 is used if it fails.
    int bound = config_.port == 0
                    ? server_->bind_to_any_port(config_.host)
                    : (server_->bind_to_port(config_.host, config_.port) ? config_.port : -1);
    if (bound <= 0) {
        return "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
    }
    // Recorded before the loop starts, so baseAddress names the real port even when port 0 was
    // asked for.
    port_ = bound;
    server_->widenBacklog(kListenBacklog);
    // loopEnded_ lets the wait below notice a loop that returned without ever running.
    serving_ = std::thread([this] {
        server_->listen_after_bind();
        loopEnded_ = true;
    });
    // The HTTP layer ignores a stop that comes before its loop runs, so start() returns only
    // once the loop runs and a stop right after it is never lost.
    while (!server_->is_running() && !loopEnded_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A loop that ended before it ran is joined here, so the thread is not left unjoined.
    if (!server_->is_running()) {
        serving_.join();
        return "the server on " + config_.host + ":" + std::to_string(port_) + " stopped at once";
    }
    return std::nullopt;
}

// stopping_ is set under pauseMutex_ and all waiters are woken, so held requests end as Stopping
// rather than waiting out their time. A second call, as from the destructor after an explicit
// stop, finds no joinable thread and only sets the flag again.
void GatewayServer::stop() {
    {
        std::lock_guard lock(pauseMutex_);
        stopping_ = true;
    }
    pauseWake_.notify_all();
    if (serving_.joinable()) {
        server_->stop();
        serving_.join();
    }
}

bool GatewayServer::takeHeldPlace() {
    // Half the workers at most, so that the control route and normal requests find one.
    int places = std::min(config_.maxHeldRequests, config_.workerThreads / 2);
    std::lock_guard lock(pauseMutex_);
    if (held_ >= places) return false;
    ++held_;
    return true;
}

void GatewayServer::releaseHeldPlace() {
    std::lock_guard lock(pauseMutex_);
    --held_;
}

// Waits in slices of at most 50 ms. Between slices it checks whether the client closed its socket,
// so a 1 s delay checks up to 20 times.
GatewayServer::HoldEnd GatewayServer::hold(std::chrono::seconds duration) {
    int socket = RequestNote::current().socket;
    auto end = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(pauseMutex_);
    for (;;) {
        auto now = std::chrono::steady_clock::now();
        if (now >= end) return HoldEnd::TimePassed;
        // The predicate is checked under the lock, so a stop that came before the wait began is
        // still seen.
        if (pauseWake_.wait_for(lock,
                                std::min<std::chrono::steady_clock::duration>(end - now, kHoldPoll),
                                [this] { return stopping_; })) {
            return HoldEnd::Stopping;
        }
        if (ConnectionServer::clientGone(socket)) return HoldEnd::ClientGone;
    }
}

// Returns true when the answer is already decided and the caller must not serve the request. It
// returns false when the request is to be served normally: in normal mode, after a delay that ran
// its full time, and for a lost answer.
bool GatewayServer::misbehave(const std::string& key, httplib::Response& response) {
    Misbehaviour m = misbehaviour_.lookup(key);
    if (m.mode == MisbehaviourMode::Normal) return false;
    RequestNote& note = RequestNote::current();
    // Set before acting, so every path that follows logs which misbehaviour applied.
    note.outcome = "misbehave " + RequestLog::printable(m.describe(), 48);
    switch (m.mode) {
        case MisbehaviourMode::Normal:
            return false;
        case MisbehaviourMode::Delay:
        case MisbehaviourMode::Hang: {
            // When all held places are taken, the request gets a 503 at once instead of occupying
            // another worker.
            if (!takeHeldPlace()) {
                response.status = 503;
                note.outcome += " refused: too many held";
                note.closeConnection = true;
                return true;
            }
            HoldEnd end = hold(m.mode == MisbehaviourMode::Hang ? kHoldLimit
                                                                : std::chrono::seconds(m.seconds));
            releaseHeldPlace();
            // A finished delay serves the request as usual, and clearing the outcome lets the real
            // outcome be logged.
            if (end == HoldEnd::TimePassed && m.mode == MisbehaviourMode::Delay) {
                note.outcome.clear();
                return false;
            }
            if (end == HoldEnd::ClientGone) note.outcome += ", client gone";
            // A hang ends only by stop, by the client leaving or by the 600 s limit. Each of
            // these, like a delay cut short, answers 503 and closes the connection.
            response.status = 503;
            note.closeConnection = true;
            return true;
        }
        case MisbehaviourMode::Fail: {
            // sendReply overwrites the outcome with the error code, so the misbehaviour outcome is
            // saved and put back.
            std::string outcome = note.outcome;
            sendReply(response, Reply::failureWithCode(m.errorCode));
            note.outcome = outcome;
            return true;
        }
        case MisbehaviourMode::NullResults:
            response.set_content(Reply::success(nullptr).body(), kJsonType);
            return true;
        case MisbehaviourMode::WrongType:
            response.set_content(Reply::success(12345).body(), kJsonType);
            return true;
        case MisbehaviourMode::EmptyBody:
            response.set_content("", kJsonType);
            return true;
        case MisbehaviourMode::NotJson:
            response.set_content("this is not JSON <html>", kJsonType);
            return true;
        case MisbehaviourMode::Http500:
            response.status = 500;
            response.set_content("internal error\n", "text/plain; charset=utf-8");
            return true;
        case MisbehaviourMode::Reset:
            // The connection loop writes nothing of the answer and resets the connection.
            note.resetConnection = true;
            return true;
        // Returning false lets the service run and change the world, while the reset keeps its
        // answer from the client.
        case MisbehaviourMode::Lost:
            // The request is served as ever, and its answer dropped as a reset drops it: the
            // work is done, the client never hears of it.
            note.resetConnection = true;
            note.answerLost = true;
            note.outcome.clear();
            return false;
    }
    return false;
}

// Misbehaviour is looked up with the raw code, and only the log sees the filtered code.
void GatewayServer::handleService(const httplib::Request& request, httplib::Response& response,
                                  Route route) {
    auto read = readServiceRequest(request.body);
    if (!read) return sendReply(response, Reply::failure(ErrorCode::MalformedRequest));
    RequestNote::current().service = loggableCode(read->code);
    if (misbehave(read->code, response)) return;
    sendReply(response,
              callService(read->code, read->body, route, request.get_header_value("oauth_token"),
                          request.get_header_value("Host")));
}

// Takes the same path as an HTTP service request, but without misbehaviour or a log line.
Reply GatewayServer::answerService(std::string_view body, Route route,
                                   const std::string& headerToken, const std::string& hostHeader) {
    auto read = readServiceRequest(body);
    if (!read) return Reply::failure(ErrorCode::MalformedRequest);
    return callService(read->code, read->body, route, headerToken, hostHeader);
}

// An unknown code is answered before the world lock is taken.
Reply GatewayServer::callService(const std::string& code, const json& body, Route route,
                                 const std::string& headerToken, const std::string& hostHeader) {
    const ServiceRegistry::Entry* entry = registry_.find(code);
    if (entry == nullptr) return Reply::failure(ErrorCode::UnknownService);

    std::lock_guard lock(worldMutex_);
    std::optional<std::int64_t> memberId;
    if (route == Route::OAuth) {
        // An empty header token is never looked up. The token must map to a member who still
        // exists in the world.
        memberId = headerToken.empty() ? std::nullopt : sessions_.memberForToken(headerToken);
        if (!memberId || world_.memberById(*memberId) == nullptr) {
            return Reply::failure(ErrorCode::NotSignedIn);
        }
        // A token in the body must be the header's own.
        auto bodyToken = body.find("oauth_token");
        // An oauth_token in the body that is not text, or that differs from the header's token,
        // fails the sign-in check.
        if (bodyToken != body.end() &&
            !(bodyToken->is_string() && bodyToken->get_ref<const std::string&>() == headerToken)) {
            return Reply::failure(ErrorCode::NotSignedIn);
        }
    }
    // memberId is only set on the OAuth route, so a member-only service called on the open route
    // is refused.
    if (entry->access == Access::Member && !memberId) return Reply::failure(ErrorCode::NotSignedIn);
    ServiceContext context{body, world_, sessions_, settings_, uploads_, now(), memberId};
    // The base address handed to services comes from the request's Host header through
    // publicAddress, with the listening address passed in as well.
    context.baseAddress = publicAddress(hostHeader, baseAddress());
    return entry->handler(context);
}

void GatewayServer::handleLogin(const httplib::Request& request, httplib::Response& response) {
    std::string method = LoginExchange::method(request.params);
    RequestNote& note = RequestNote::current();
    // Only the two known methods are logged by name, while misbehaviour is still looked up with
    // the raw method.
    note.service = method == "getCode" || method == "getAccessToken" ? method : "?";
    if (misbehave(method, response)) return;
    json answer = answerLogin(request.params);
    response.status = 200;
    response.set_content(dumpJson(answer), kJsonType);
    auto status = answer.find("status");
    // An answer without a status counts as success; only a status other than "Y" is logged as
    // refused.
    bool refused = status != answer.end() && *status != "Y";
    note.outcome = refused ? "N " + RequestLog::printable(answer.value("errorCode", ""), 32) : "Y";
}

json GatewayServer::answerLogin(const QueryParams& query) {
    std::lock_guard lock(worldMutex_);
    return LoginExchange::answer(query, world_, sessions_, settings_, now());
}

PaymentSimulation::Outcome GatewayServer::answerSimulation(Settle settle, std::string_view body) {
    // An oversized body reaches the settle function as JSON null instead of being parsed.
    json request = body.size() > kMaxBodyBytes ? json(nullptr) : parseJsonSafely(body);
    std::lock_guard lock(worldMutex_);
    return settle(request, world_, now());
}

void GatewayServer::handleStatic(const httplib::Request& request, httplib::Response& response) {
    StaticFiles::Answer answer = staticFiles_.serve(request.path);
    response.status = answer.status;
    response.set_content(std::move(answer.body), answer.contentType);
    RequestNote::current().outcome = "static";
}

void GatewayServer::handleControl(const httplib::Request& request, httplib::Response& response) {
    RequestNote& note = RequestNote::current();
    note.service = "control";
    // Even when the control route is enabled, only a loopback caller may read or change the table.
    if (!isLoopback(request.remote_addr)) {
        response.status = 403;
        response.set_content("control only from loopback\n", "text/plain; charset=utf-8");
        return;
    }
    auto refuse = [&](const std::string& reason) {
        response.status = 400;
        Reply reply = Reply::failure(ErrorCode::MalformedRequest);
        json envelope = reply.envelope();
        envelope["results"] = reason;
        response.set_content(dumpJson(envelope), kJsonType);
        note.outcome = "N control";
    };
    // A GET only reports the current table; a POST validates every change before applying any.
    if (request.method == "POST") {
        json body = parseJsonSafely(request.body);
        if (body.is_discarded() || !body.is_object()) return refuse("expected a JSON object");
        // Check everything before changing anything.
        std::vector<std::pair<std::string, Misbehaviour>> changes;
        if (auto set = body.find("set"); set != body.end()) {
            if (!set->is_object()) return refuse("\"set\" must map service codes to modes");
            for (const auto& [code, mode] : set->items()) {
                if (!mode.is_string()) return refuse(code + ": the mode must be a text");
                auto parsed = Misbehaviour::parse(mode.get<std::string>());
                if (!parsed) return refuse(parsed.error());
                changes.emplace_back(code, parsed.value());
            }
        }
        auto reset = body.find("reset");
        if (reset != body.end() && !reset->is_boolean())
            return refuse("\"reset\" must be true or false");
        // A reset is applied before the new entries, so {"reset":true,"set":{...}} leaves only the
        // entries just given.
        if (reset != body.end() && reset->get<bool>()) misbehaviour_.clear();
        for (const auto& [code, misbehaviour] : changes) misbehaviour_.set(code, misbehaviour);
    }
    response.status = 200;
    // Both GET and a successful POST answer with the misbehaviour table as it now stands.
    response.set_content(dumpJson(Reply::success(misbehaviour_.snapshot()).envelope()), kJsonType);
    note.outcome = "Y";
}

}  // namespace gateway
