#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GatewayServer.h"

namespace gateway::testing {

using nlohmann::json;

// A gateway started in-process on a free loopback port with the shipped seed, a clock fixed at
// a known local time, and its log captured. Requests go over real HTTP.
class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (again) with the shipped data and the given changes to the configuration.
    void startServer(const std::function<void(GatewayConfig&)>& adjust = {});
    void stopServer();

    // The fixed local moment the server's clock answers: 2026-03-10 14:40:00 unless changed.
    void setLocalTime(int year, int month, int day, int hour, int minute);
    void advanceClock(std::chrono::seconds by) { clockSeconds_ += by.count(); }

    // A gateway request as the app builds it: the device fields, the service's keys, then
    // "service_code" and "language".
    static json request(const std::string& serviceCode, const json& params = json::object());
    json open(const std::string& serviceCode, const json& params = json::object());
    json oauth(const std::string& serviceCode, const json& params, const std::string& token);
    // The raw HTTP answer for a body posted to a route, with optional headers.
    httplib::Result post(const std::string& path, const std::string& body,
                         const httplib::Headers& headers = {});
    httplib::Result get(const std::string& pathAndQuery);

    // The login exchange; the access token, or an empty text when it was refused.
    std::string signIn(const std::string& account = "13800000000",
                       const std::string& password = "demo1234");
    std::string loginQuery(const json& params) const;
    json loginStep(const json& params);

    std::vector<std::string> logLines() const;
    // Lines holding the text; waits up to the time for at least `count` of them (the server
    // writes a line just after its answer, or when it lets a held request go).
    std::vector<std::string> logLinesWith(const std::string& text, std::size_t count = 0,
                                          std::chrono::milliseconds within = {}) const;

    std::unique_ptr<GatewayServer> server;
    std::unique_ptr<httplib::Client> client;

private:
    std::atomic<long long> clockSeconds_{0};
    mutable std::mutex logMutex_;
    mutable std::condition_variable logGrew_;
    std::vector<std::string> log_;
};

// The answer's body parsed, or a discarded value.
json parse(const httplib::Result& result);

extern const char* const kClientId;
extern const char* const kClientSecret;
extern const char* const kOpenRoute;
extern const char* const kOAuthRoute;

}  // namespace gateway::testing
