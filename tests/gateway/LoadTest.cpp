#include <cstdio>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommerceTestSupport.h"
#include "RawConnection.h"

namespace gateway::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 100;

// What a client's request came to: "Y", the envelope's error code, or why there was no envelope.
// A client thread reads nothing else of the answer, so that a request left unanswered fails the
// test with the client and the request named rather than ending the test program.
std::string outcomeOf(const httplib::Result& result) {
    if (!result) return "no answer (" + httplib::to_string(result.error()) + ")";
    json envelope = json::parse(result->body, nullptr, false);
    if (!envelope.is_object()) return "HTTP " + std::to_string(result->status) + ", no envelope";
    if (envelope.contains("status") && envelope["status"] == "Y") return "Y";
    if (envelope.contains("errorCode") && envelope["errorCode"].is_string()) {
        return envelope["errorCode"].get<std::string>();
    }
    return "no error code";
}

// A hundred clients at once against the server with its shipped number of workers, each on a
// connection of its own.
class GatewayLoadTest : public CommerceTest {
protected:
    void SetUp() override {
        CommerceTest::SetUp();
        startServer([](GatewayConfig& config) {
            config.workerThreads = 128;
            // Every client here comes from the one loopback address; what one address may keep
            // waiting is another test's matter.
            config.connections.waitingPerAddress = config.connections.waitingConnections;
            // So are the time limits: with every core busy, a client among a hundred may wait
            // seconds between connecting and sending, or between the parts of its request.
            config.connections.requestTime = 60s;
            config.connections.idleTime = 60s;
            config.connections.writeTime = 60s;
        });
        token = signIn();
        ASSERT_FALSE(token.empty());
    }

    // Runs `client(i)` for every i below kClients, each on a thread of its own, all let go at
    // the same moment.
    static void atOnce(const std::function<void(int)>& client) {
        std::latch ready(kClients);
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                ready.arrive_and_wait();
                client(i);
            });
        }
        for (std::thread& thread : threads) thread.join();
    }

    // The service on the oauth route as the demo member, on a connection of the caller's own;
    // the outcome of its answer.
    std::string callOn(httplib::Client& own, const std::string& serviceCode, json params) {
        json body = request(serviceCode, std::move(params));
        body["oauth_token"] = token;
        return outcomeOf(
            own.Post(kOAuthRoute, {{"oauth_token", token}}, body.dump(), "application/json"));
    }

    httplib::Client connection() const {
        httplib::Client own("127.0.0.1", server->port());
        own.set_connection_timeout(10);
        own.set_read_timeout(30);
        return own;
    }
};

// One client's request came to `winner` and every other's to `others`; a client whose request
// came to anything else is named.
void expectOneWinner(const std::vector<std::string>& outcomes, const std::string& serviceCode,
                     const std::string& winner, const std::string& others) {
    int winners = 0;
    for (int i = 0; i < kClients; ++i) {
        if (outcomes[i] == winner) {
            ++winners;
        } else {
            EXPECT_EQ(outcomes[i], others) << "client " << i << ", " << serviceCode;
        }
    }
    EXPECT_EQ(winners, 1) << serviceCode;
}

TEST_F(GatewayLoadTest, OfAHundredOrdersForTheLastFreeWorkplaceExactlyOneIsMade) {
    std::vector<std::string> outcomes(kClients);
    atOnce([&](int i) {
        httplib::Client own = connection();
        outcomes[i] =
            callOn(own, "QN_APP_QUICK_ORDER", deskOrder("R110402", "2026-03-20", "2026-04-19"));
    });
    expectOneWinner(outcomes, "QN_APP_QUICK_ORDER", "Y", "2002");
    EXPECT_EQ(call("QN_APP_GWL_PRICE_QRY", {{"workbench_id", "R110402"},
                                            {"checkin_date", "2026-03-20"},
                                            {"checkout_date", "2026-04-19"},
                                            {"temp", "N"}})["errorCode"],
              "2002");
}

TEST_F(GatewayLoadTest, AHundredPaymentsOfOneBillPayItOnce) {
    // Tomorrow's small meeting room for two hours: 91.00 of the personal balance's 1280.50.
    json bill = placeOrder(meetingOrder("M110103", "2026-03-11", "10:00", "12:00"));
    ASSERT_EQ(bill["bill_amount"], "91.00");
    std::vector<std::string> outcomes(kClients);
    atOnce([&](int i) {
        httplib::Client own = connection();
        outcomes[i] = callOn(own, "QN_APP_ACCOUNT_PAY",
                             {{"pay_type", "pay-PERSONALACCOUNT"},
                              {"bill_id", bill["bill_id"]},
                              {"source_system", "APP"}});
    });
    expectOneWinner(outcomes, "QN_APP_ACCOUNT_PAY", "Y", "2001");
    EXPECT_EQ(call("QN_APP_PERSON_ACCOUNT")["results"]["account_val"], "1189.50");
    json records = call("QN_APP_SCORE_DETAIL", {{"order_id", bill["order_header_id"]}})["results"];
    EXPECT_EQ(records.size(), 1u) << records.dump();
}

// Every client books visits under a number of its own between requests that are malformed in
// every way a client can make them: no JSON, wrong kinds of values, too large, no HTTP at all,
// half a request left hanging. The server holds, and afterwards knows exactly the visits made.
TEST_F(GatewayLoadTest, AHundredClientsWithMalformedRequestsInterleavedHold) {
    constexpr int kRounds = 3;
    auto phoneOf = [](int client) {
        char phone[12];
        std::snprintf(phone, sizeof phone, "1370000%04d", client);
        return std::string(phone);
    };
    std::mutex mutex;
    std::vector<std::string> wrongAnswers;  // "client 7, round 2, not JSON: no answer (Read)"
    auto expect = [&](int client, int round, const std::string& request, const std::string& outcome,
                      const std::string& expected) {
        if (outcome == expected) return;
        std::lock_guard lock(mutex);
        wrongAnswers.push_back("client " + std::to_string(client) + ", round " +
                               std::to_string(round) + ", " + request + ": " + outcome +
                               " instead of " + expected);
    };
    atOnce([&](int i) {
        httplib::Client own = connection();
        for (int round = 0; round < kRounds; ++round) {
            json visit = request("QN_APP_PROJECT_VISIT", {{"visitor_name", "访客"},
                                                          {"visitor_telephone", phoneOf(i)},
                                                          {"visitor_email", "v@quorin.example"},
                                                          {"visit_project_id", "P1102"},
                                                          {"visit_date", "2026-03-11"},
                                                          {"visit_time", "10:00"}});
            expect(i, round, "a visit",
                   outcomeOf(own.Post(kOpenRoute, visit.dump(), "application/json")), "Y");

            expect(i, round, "not JSON",
                   outcomeOf(own.Post(kOpenRoute, "{\"service_code\": ", "application/json")),
                   "9002");
            json wrongKinds = request("QN_APP_PROJECT_VISIT", {{"visitor_name", 12},
                                                               {"visitor_telephone", json::array()},
                                                               {"visit_project_id", nullptr}});
            expect(i, round, "wrong kinds of values",
                   outcomeOf(own.Post(kOpenRoute, wrongKinds.dump(), "application/json")), "1005");
            if (i % 10 == 0) {
                expect(i, round, "too large",
                       outcomeOf(own.Post(kOpenRoute, std::string((1u << 20) + 1, ' '),
                                          "application/json")),
                       "9002");
            }

            RawConnection raw(server->port());
            raw.send("NONSENSE\r\n\r\n");
            expect(i, round, "no HTTP", "HTTP " + std::to_string(raw.readAnswer(30s).status),
                   "HTTP 400");
            RawConnection half(server->port());
            half.send(serviceRequest("QN_APP_TOP_IMG").substr(0, 40));
        }
    });
    EXPECT_TRUE(wrongAnswers.empty()) << [&] {
        std::string text;
        for (const std::string& wrong : wrongAnswers) text += wrong + "\n";
        return text;
    }();

    for (int i = 0; i < kClients; ++i) {
        json visits = open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", phoneOf(i)}});
        ASSERT_TRUE(visits.is_object()) << "QN_APP_LOOK_HOUSE for " << phoneOf(i);
        ASSERT_EQ(visits["status"], "Y");
        EXPECT_EQ(visits["results"].size(), std::size_t{kRounds}) << phoneOf(i);
    }
    EXPECT_EQ(open("QN_APP_TOP_IMG")["status"], "Y");
}

}  // namespace
}  // namespace gateway::testing
