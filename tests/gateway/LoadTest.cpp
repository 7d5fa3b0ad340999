#include <cstdio>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "CommerceTestSupport.h"
#include "RawConnection.h"

namespace gateway::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 100;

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

    // The service on the oauth route as the demo member, on a connection of the caller's own.
    json callOn(httplib::Client& own, const std::string& serviceCode, json params) {
        json body = request(serviceCode, std::move(params));
        body["oauth_token"] = token;
        return parse(own.Post(kOAuthRoute, {{"oauth_token", token}}, body.dump(),
                              "application/json"));
    }

    // The outcome of each answer: "Y", or its error code.
    static std::multiset<std::string> outcomes(const std::vector<json>& answers) {
        std::multiset<std::string> seen;
        for (const json& answer : answers) {
            seen.insert(answer.value("status", "") == "Y" ? "Y"
                                                          : answer.value("errorCode", "none"));
        }
        return seen;
    }

    httplib::Client connection() const {
        httplib::Client own("127.0.0.1", server->port());
        own.set_connection_timeout(10);
        own.set_read_timeout(30);
        return own;
    }
};

std::multiset<std::string> oneOf(const std::string& winner, const std::string& others) {
    std::multiset<std::string> expected{winner};
    for (int i = 1; i < kClients; ++i) expected.insert(others);
    return expected;
}

TEST_F(GatewayLoadTest, OfAHundredOrdersForTheLastFreeWorkplaceExactlyOneIsMade) {
    std::vector<json> answers(kClients);
    atOnce([&](int i) {
        httplib::Client own = connection();
        answers[i] = callOn(own, "QN_APP_QUICK_ORDER",
                            deskOrder("R110402", "2026-03-20", "2026-04-19"));
    });
    EXPECT_EQ(outcomes(answers), oneOf("Y", "2002"));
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
    std::vector<json> answers(kClients);
    atOnce([&](int i) {
        httplib::Client own = connection();
        answers[i] = callOn(own, "QN_APP_ACCOUNT_PAY", {{"pay_type", "pay-PERSONALACCOUNT"},
                                                         {"bill_id", bill["bill_id"]},
                                                         {"source_system", "APP"}});
    });
    EXPECT_EQ(outcomes(answers), oneOf("Y", "2001"));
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
    std::map<std::string, int> wrongAnswers;  // what went wrong, how often
    auto note = [&](bool right, const std::string& what) {
        if (right) return;
        std::lock_guard lock(mutex);
        ++wrongAnswers[what];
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
            auto booked = parse(own.Post(kOpenRoute, visit.dump(), "application/json"));
            note(booked.value("status", "") == "Y", "a visit was not booked");

            auto notJson = parse(own.Post(kOpenRoute, "{\"service_code\": ", "application/json"));
            note(notJson.value("errorCode", "") == "9002", "not JSON");
            json wrongKinds = request("QN_APP_PROJECT_VISIT", {{"visitor_name", 12},
                                                               {"visitor_telephone", json::array()},
                                                               {"visit_project_id", nullptr}});
            auto refused = parse(own.Post(kOpenRoute, wrongKinds.dump(), "application/json"));
            note(refused.value("errorCode", "") == "1005", "wrong kinds of values");
            if (i % 10 == 0) {
                auto tooLarge = parse(
                    own.Post(kOpenRoute, std::string((1u << 20) + 1, ' '), "application/json"));
                note(tooLarge.value("errorCode", "") == "9002", "too large");
            }

            RawConnection raw(server->port());
            raw.send("NONSENSE\r\n\r\n");
            note(raw.readAnswer(10s).status == 400, "no HTTP");
            RawConnection half(server->port());
            half.send(serviceRequest("QN_APP_TOP_IMG").substr(0, 40));
        }
    });
    EXPECT_TRUE(wrongAnswers.empty()) << [&] {
        std::string text;
        for (const auto& [what, count] : wrongAnswers) text += what + ": " + std::to_string(count) + "\n";
        return text;
    }();

    for (int i = 0; i < kClients; ++i) {
        json visits = open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", phoneOf(i)}});
        ASSERT_EQ(visits["status"], "Y");
        EXPECT_EQ(visits["results"].size(), std::size_t{kRounds}) << phoneOf(i);
    }
    EXPECT_EQ(open("QN_APP_TOP_IMG")["status"], "Y");
}

}  // namespace
}  // namespace gateway::testing
