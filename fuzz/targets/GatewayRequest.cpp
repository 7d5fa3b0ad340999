// The demo gateway's reading of requests: service bodies on the open and oauth routes (the
// body, SafeJson, the service code, then each service's FieldReader), the login route's query,
// the wallet's and card screen's simulations, static paths, the Host header and misbehaviour
// rules. The gateway answers every request; none may make it throw or crash.
//
// Input: the route ("open", "oauth", "login", "wallet", "card", "static", "host" or "rules") on
// the first line, then what that route reads: a body, a query, a path, a header or rules.
#include <httplib.h>

#include <memory>
#include <string>

#include "Crypto.h"
#include "ErrorCode.h"
#include "FuzzTarget.h"
#include "GatewayServer.h"
#include "PublicAddress.h"
#include "SafeJson.h"

namespace {

using gateway::GatewayServer;
using nlohmann::json;

// The server and its demo member's token. The world changes with every request (bookings,
// payments, a changed password), so it starts again every few thousand inputs: deep states are
// reached, yet a crash found needs only the inputs since the last start to come again.
struct Gateway {
    std::unique_ptr<GatewayServer> server;
    std::string token;
    int served = 0;
};

constexpr int kRequestsPerStart = 4096;

std::string signIn(GatewayServer& server, const gateway::Settings& settings) {
    json code = server.answerLogin({{"client_id", settings.clientId},
                                    {"client_secret", settings.clientSecret},
                                    {"method", "getCode"},
                                    {"redirect_uri", settings.redirectUri}});
    fuzz::check(code.is_object() && code.contains("code"), "the demo client gets a code");
    json token = server.answerLogin({{"client_id", settings.clientId},
                                     {"client_secret", settings.clientSecret},
                                     {"method", "getAccessToken"},
                                     {"scope", "all"},
                                     {"code", code["code"].get<std::string>()},
                                     {"password", gateway::crypto::sha1Base64("demo1234")},
                                     {"account", "13800000000"}});
    fuzz::check(token.value("status", "") == "Y", "the demo member signs in");
    return token["results"]["access_token"].get<std::string>();
}

Gateway& gatewayForNextRequest() {
    static Gateway gateway;
    if (gateway.server && gateway.served++ < kRequestsPerStart) return gateway;
    auto config = gateway::GatewayConfig::withShippedData();
    // 2026-03-10 14:40 in Shanghai, as the gateway's tests see it.
    config.clock = [] { return gateway::TimePoint(std::chrono::seconds(1773124800)); };
    config.log = [](const std::string&) {};
    auto settings = gateway::Settings::load(config.settingsFile);
    fuzz::check(settings.ok(), "the shipped settings load");
    gateway.server.reset();
    auto created = GatewayServer::create(std::move(config));
    fuzz::check(created.ok(), "the demo gateway starts with its shipped data");
    gateway.server = std::move(created).value();
    gateway.token = signIn(*gateway.server, settings.value());
    gateway.served = 0;
    return gateway;
}

void checkReply(const gateway::Reply& reply, std::string_view body) {
    json envelope = gateway::parseJsonSafely(reply.body());
    fuzz::check(envelope.is_object(), "every answer is an envelope");
    std::string status = envelope.value("status", "");
    fuzz::check(status == (reply.ok ? "Y" : "N"), "the envelope says whether it was taken");
    if (!reply.ok) fuzz::check(!reply.errorCode.empty(), "a refusal says why");
    json request = gateway::parseJsonSafely(body);
    bool isRequest = request.is_object() && request.contains("service_code") &&
                     request["service_code"].is_string() && !request["service_code"].empty();
    if (!isRequest) {
        fuzz::check(reply.errorCode == gateway::wireCode(gateway::ErrorCode::MalformedRequest),
                    "what is no request is malformed");
    }
}

void serveStatic(const std::string& path) {
    static gateway::UploadStore uploads;
    static const std::filesystem::path root =
        std::filesystem::path(QUORIN_GATEWAY_DATA_DIR) / "static";
    gateway::StaticFiles files(root, uploads);
    auto answer = files.serve(path);
    fuzz::check(answer.status == 200 || answer.status == 404, "a file or nothing");
    if (answer.status != 200) return;
    auto file =
        std::filesystem::weakly_canonical(root / path.substr(std::string("/static/").size()));
    auto canonicalRoot = std::filesystem::weakly_canonical(root);
    auto [rootEnd, unused] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), file.begin(), file.end());
    fuzz::check(rootEnd == canonicalRoot.end(), "only files inside the static folder are served");
}

void readHost(const std::string& header) {
    const std::string fallback = "http://127.0.0.1:8080";
    std::string address = gateway::publicAddress(header, fallback);
    if (address == fallback) return;
    fuzz::check(address == "http://" + header, "a Host header is taken as it is or not at all");
    fuzz::check(header.find_first_of("/?#@ \\\"'<>") == std::string::npos,
                "a Host header carries nothing but a host and a port");
}

}  // namespace

QUORIN_FUZZ_TARGET(GatewayRequest) {
    size_t lineEnd = input.find('\n');
    std::string_view route = input.substr(0, lineEnd);
    std::string_view rest = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);
    if (route == "static") return serveStatic(std::string(rest));
    if (route == "host") return readHost(std::string(rest));
    if (route == "rules") {
        gateway::MisbehaviourTable table;
        if (!table.applyRules(rest)) fuzz::check(table.snapshot().is_object(), "rules read");
        return;
    }

    Gateway& gateway = gatewayForNextRequest();
    GatewayServer& server = *gateway.server;
    if (route == "open" || route == "oauth") {
        auto which = route == "open" ? GatewayServer::Route::Open : GatewayServer::Route::OAuth;
        checkReply(server.answerService(rest, which, gateway.token, "127.0.0.1:8080"), rest);
    } else if (route == "login") {
        httplib::Params query;
        httplib::detail::parse_query_text(std::string(rest), query);
        fuzz::check(server.answerLogin(query).is_object(), "the login route answers an object");
    } else if (route == "wallet" || route == "card") {
        auto settle = route == "wallet" ? &gateway::PaymentSimulation::settleWallet
                                        : &gateway::PaymentSimulation::settleCard;
        auto outcome = server.answerSimulation(settle, rest);
        fuzz::check(outcome.answer.is_object(), "a simulation answers an object");
    }
}
