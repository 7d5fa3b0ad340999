#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "CivilDate.h"
#include "ConnectionLimits.h"
#include "Expected.h"
#include "LoginExchange.h"
#include "Misbehaviour.h"
#include "PaymentSimulation.h"
#include "RequestLog.h"
#include "SecretListener.h"
#include "ServiceRegistry.h"
#include "Sessions.h"
#include "Settings.h"
#include "StaticFiles.h"
#include "UploadStore.h"
#include "World.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace gateway {

class ConnectionServer;
struct RequestNote;

struct GatewayConfig {
    std::string host = "127.0.0.1";  // loopback unless the caller says otherwise
    int port = 0;                    // 0: any free port
    std::filesystem::path seedFile;
    std::filesystem::path settingsFile;
    std::filesystem::path staticDir;
    // Meeting rooms, vendors, cash accounts and the members' order history.
    std::filesystem::path commerceFile;
    std::string misbehave;       // "SERVICE_CODE=MODE,..." applied at start
    bool enableControl = false;  // POST /__control on loopback
    Clock clock;                 // the server's clock; the system clock when empty
    RequestLog::Sink log;        // one line per request; standard error when empty
    int workerThreads = 128;     // requests served at once; threads start as they are needed
    // Requests held on purpose ("hang", "delay") at once; never more than half the workers, so
    // the control route and normal requests always find one.
    int maxHeldRequests = 16;
    ConnectionLimits connections;    // how long a connection may keep a worker without using it
    SecretListener secretHandedOut;  // told of each secret handed out (tests); called locked

    // The seed, settings and static folder shipped in gateway/data.
    static GatewayConfig withShippedData();
};

// The demo gateway: the open and oauth service routes, the login exchange, static files and the
// control route, answered from an in-memory world loaded from the seed. Every request gets an
// answer (an envelope with status "N" for anything malformed) unless it is told to misbehave.
// Services run one at a time under one lock; misbehaviour delays are taken outside it. No
// client can lock it up: held requests are few and let go when their client leaves, and slow
// or half-sent requests are dropped after the connection limits.
class GatewayServer {
public:
    static constexpr const char* kOpenRoute = "/entry/services/open/srv/route";
    static constexpr const char* kOAuthRoute = "/entry/services/oauth/srv/route";
    static constexpr const char* kLoginRoute = "/entry/archOauthScope.do";
    static constexpr const char* kControlRoute = "/__control";
    static constexpr std::size_t kMaxBodyBytes = 1u << 20;

    // Loads seed and settings and applies the start-up misbehaviour; listens only on start().
    static Expected<std::unique_ptr<GatewayServer>> create(GatewayConfig config);
    ~GatewayServer();
    GatewayServer(const GatewayServer&) = delete;
    GatewayServer& operator=(const GatewayServer&) = delete;

    // Binds and serves on a thread of its own; an error text when it cannot listen.
    std::optional<std::string> start();
    // Releases held requests, stops serving and waits for the serving thread.
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:43211"
    std::string baseAddress() const;
    MisbehaviourTable& misbehaviour() { return misbehaviour_; }
    const ServiceRegistry& registry() const { return registry_; }

    // What the routes answer to a request already taken off the wire, without HTTP, logging or
    // misbehaviour: a service request's body on the open or the oauth route (with the header's
    // token and Host), and the query of the login route. The fuzzing of the gateway's request
    // reading drives these; the routes answer through them.
    enum class Route { Open, OAuth };
    Reply answerService(std::string_view body, Route route, const std::string& headerToken,
                        const std::string& hostHeader);
    nlohmann::json answerLogin(const QueryParams& query);
    // The wallet's or the card screen's simulation (PaymentSimulation::settleWallet, settleCard).
    using Settle = PaymentSimulation::Outcome (*)(const nlohmann::json&, World&, TimePoint);
    PaymentSimulation::Outcome answerSimulation(Settle settle, std::string_view body);

private:
    GatewayServer(GatewayConfig config, Settings settings, Seed seed);
    void installRoutes();
    void logUnanswered(const RequestNote& note);
    void handleService(const httplib::Request& request, httplib::Response& response, Route route);
    Reply callService(const std::string& code, const nlohmann::json& body, Route route,
                      const std::string& headerToken, const std::string& hostHeader);
    void handleLogin(const httplib::Request& request, httplib::Response& response);
    void handleStatic(const httplib::Request& request, httplib::Response& response);
    void handleControl(const httplib::Request& request, httplib::Response& response);
    // True when the misbehaviour answered (or held) the request itself.
    bool misbehave(const std::string& key, httplib::Response& response);
    enum class HoldEnd { TimePassed, Stopping, ClientGone };
    // Holds the request for the duration, unless the server stops or the client leaves first.
    HoldEnd hold(std::chrono::seconds duration);
    // A place among the requests held at once; false when all are taken.
    bool takeHeldPlace();
    void releaseHeldPlace();
    TimePoint now() const;

    GatewayConfig config_;
    Settings settings_;
    World world_;
    Sessions sessions_;
    UploadStore uploads_;
    StaticFiles staticFiles_;
    ServiceRegistry registry_;
    MisbehaviourTable misbehaviour_;
    RequestLog log_;
    std::mutex worldMutex_;

    std::unique_ptr<ConnectionServer> server_;
    std::thread serving_;
    std::atomic<bool> loopEnded_{false};
    int port_ = 0;
    std::mutex pauseMutex_;
    std::condition_variable pauseWake_;
    bool stopping_ = false;
    int held_ = 0;  // under pauseMutex_
};

}  // namespace gateway
