/*
 * Checks the gateway's misbehaviour switch, which makes one named service, payment simulation or
 * login step answer wrongly on purpose. Rules are set at run time through the control route, which
 * this fixture enables, or at start from a comma-separated flag of name=mode pairs.
 * Misbehaviour::parse reads one mode, and MisbehaviourTable holds the rules by name, with *
 * applying to any name that has no rule of its own. Each test sets a rule, sends the affected
 * request and then an unaffected one, to show the rule stays with its name.
 */
#include <chrono>

#include "GatewayTestFixture.h"
#include "Misbehaviour.h"
#include "RawConnection.h"

namespace gateway::testing {
namespace {

class MisbehaviourTest : public GatewayTest {
protected:
    void SetUp() override {
        // This SetUp replaces the base one: it fixes the clock and starts the server itself so the
        // control route can be enabled. That route is off by default, as the last fixture shows.
        setLocalTime(2026, 3, 10, 14, 40);
        startServer([](GatewayConfig& config) { config.enableControl = true; });
    }
    json control(const json& body) {
        // The control body's set takes a name-to-mode object and reset: true clears every rule. An
        // empty object changes nothing; reset and an empty object both answer with the table now
        // held in results.
        return parse(post(GatewayServer::kControlRoute, body.dump()));
    }
    void misbehave(const std::string& service, const std::string& mode) {
        json answer = control({{"set", {{service, mode}}}});
        ASSERT_EQ(answer["status"], "Y") << answer.dump();
    }
    httplib::Result banner() { return post(kOpenRoute, request("QN_APP_TOP_IMG").dump()); }
};

TEST_F(MisbehaviourTest, EachModeIsWhatTheClientSees) {
    struct Case {
        const char* mode;
        std::function<void(const httplib::Result&)> check;
    };
    // The checks take the raw httplib result, because for empty, notjson and http500 only the
    // status and the body itself can be judged.
    const Case cases[] = {
        {"fail:2003",
         [](const httplib::Result& r) {
             json e = parse(r);
             EXPECT_EQ(e["status"], "N");
             EXPECT_EQ(e["errorCode"], "2003");
         }},
        {"null",
         [](const httplib::Result& r) {
             json e = parse(r);
             EXPECT_EQ(e["status"], "Y");
             EXPECT_TRUE(e.contains("results") && e["results"].is_null());
         }},
        {"wrongtype",
         [](const httplib::Result& r) {
             json e = parse(r);
             EXPECT_EQ(e["status"], "Y");
             EXPECT_TRUE(e["results"].is_number());
         }},
        {"empty",
         [](const httplib::Result& r) {
             EXPECT_EQ(r->status, 200);
             EXPECT_TRUE(r->body.empty());
         }},
        {"notjson",
         [](const httplib::Result& r) {
             EXPECT_EQ(r->status, 200);
             EXPECT_FALSE(r->body.empty());
             EXPECT_TRUE(json::parse(r->body, nullptr, false).is_discarded());
         }},
        {"http500", [](const httplib::Result& r) { EXPECT_EQ(r->status, 500); }},
    };
    for (const Case& c : cases) {
        // The modes are set one after another on the same service, each replacing the one before;
        // normal at the end restores the real answer.
        misbehave("QN_APP_TOP_IMG", c.mode);
        auto answer = banner();
        ASSERT_TRUE(answer) << c.mode;
        c.check(answer);
        // Only the named service misbehaves.
        EXPECT_EQ(open("QN_APP_PROJECT_LIST")["status"], "Y") << c.mode;
    }
    misbehave("QN_APP_TOP_IMG", "normal");
    EXPECT_EQ(parse(banner())["status"], "Y");
}

TEST_F(MisbehaviourTest, DelayAnswersNormallyAfterTheSeconds) {
    misbehave("QN_APP_TOP_IMG", "delay:1");
    auto started = std::chrono::steady_clock::now();
    json answer = parse(banner());
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(answer["status"], "Y");
    // One second was asked for, and 950 ms leaves a small margin below it; the answer itself is
    // the normal one.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
}

TEST_F(MisbehaviourTest, HangGivesNoAnswerAndStopReleasesIt) {
    misbehave("QN_APP_TOP_IMG", "hang");
    httplib::Client impatient("127.0.0.1", server->port());
    // A one-second read timeout makes the held request fail on the client side instead of waiting
    // forever.
    impatient.set_read_timeout(1);
    auto answer = impatient.Post(kOpenRoute, request("QN_APP_TOP_IMG").dump(), "application/json");
    EXPECT_FALSE(answer);
    // Other requests are still served while one is held.
    EXPECT_EQ(open("QN_APP_PROJECT_LIST")["status"], "Y");
    auto stopping = std::chrono::steady_clock::now();
    // Stopping within five seconds shows the server lets go of the held request rather than
    // waiting on it.
    stopServer();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
}

TEST_F(MisbehaviourTest, ResetEndsTheConnectionWithNoAnswerAndIsLogged) {
    misbehave("QN_APP_TOP_IMG", "reset");
    // A raw socket is used so the reset itself can be observed; a status of 0 means no answer was
    // read before the connection ended.
    RawConnection raw(server->port());
    ASSERT_TRUE(raw.send(serviceRequest("QN_APP_TOP_IMG")));
    EXPECT_EQ(raw.readAnswer(std::chrono::seconds(5)).status, 0);
    EXPECT_TRUE(raw.closedWithin(std::chrono::seconds(5)));
    EXPECT_TRUE(raw.wasReset());
    // logLinesWith waits up to five seconds for the one expected line naming the service and the
    // mode.
    EXPECT_EQ(logLinesWith("QN_APP_TOP_IMG 0 misbehave reset", 1, std::chrono::seconds(5)).size(),
              1u);
    // An HTTP client sees a failed transfer, not an answer; other services are unaffected.
    EXPECT_FALSE(banner());
    EXPECT_EQ(open("QN_APP_PROJECT_LIST")["status"], "Y");
}

// "lost" serves the request, then drops its answer as "reset" does (PaymentServicesTest shows the
// work done).
TEST_F(MisbehaviourTest, LostServesTheRequestThenResetsTheConnection) {
    misbehave("QN_APP_TOP_IMG", "lost");
    RawConnection raw(server->port());
    ASSERT_TRUE(raw.send(serviceRequest("QN_APP_TOP_IMG")));
    EXPECT_EQ(raw.readAnswer(std::chrono::seconds(5)).status, 0);
    EXPECT_TRUE(raw.closedWithin(std::chrono::seconds(5)));
    EXPECT_TRUE(raw.wasReset());
    // Unlike reset, this log line carries the service's status Y, since the request was served
    // before its answer was dropped.
    EXPECT_EQ(logLinesWith("QN_APP_TOP_IMG 0 misbehave lost, Y", 1, std::chrono::seconds(5)).size(),
              1u);
    EXPECT_FALSE(banner());
    EXPECT_EQ(open("QN_APP_PROJECT_LIST")["status"], "Y");
}

TEST_F(MisbehaviourTest, PaymentSimulationsMisbehaveByName) {
    // Simulations are named by the last part of their route. The notjson mode produces the fixed
    // body checked below.
    misbehave("wallet", "notjson");
    misbehave("card", "fail:4000");
    auto wallet = post("/simulation/wallet", R"({"order": "x", "outcome": "success"})");
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->body, "this is not JSON <html>");
    auto card = post("/simulation/card", R"({"tn": "x", "outcome": "success"})");
    EXPECT_EQ(parse(card)["errorCode"], "4000");
    misbehave("wallet", "normal");
    EXPECT_TRUE(parse(post("/simulation/wallet", R"({"order": "x"})")).contains("resultStatus"));
}

TEST_F(MisbehaviourTest, WildcardAppliesUnlessAServiceHasItsOwn) {
    // The service's own normal rule wins over *, so the wildcard does not reach it. Reset clears
    // both rules and answers with an empty table.
    misbehave("*", "fail:9002");
    misbehave("QN_APP_PROJECT_LIST", "normal");
    EXPECT_EQ(parse(banner())["errorCode"], "9002");
    EXPECT_EQ(open("QN_APP_PROJECT_LIST")["status"], "Y");
    EXPECT_EQ(control({{"reset", true}})["results"], json::object());
    EXPECT_EQ(parse(banner())["status"], "Y");
}

TEST_F(MisbehaviourTest, LoginStepsMisbehaveByMethodName) {
    // Login steps misbehave by name as well; either step failing leaves signIn with an empty
    // token.
    misbehave("getCode", "http500");
    EXPECT_TRUE(signIn().empty());
    misbehave("getCode", "normal");
    misbehave("getAccessToken", "fail:1002");
    EXPECT_TRUE(signIn().empty());
}

TEST_F(MisbehaviourTest, ControlRefusesBadInputAndChangesNothing) {
    misbehave("QN_APP_TOP_IMG", "null");
    // The refused bodies are an unknown mode, a set where one of two modes is bad, a set that is
    // not an object, a reset that is not a boolean, and a body that is not an object. Each answers
    // 400 with status N.
    for (const json& body :
         {json({{"set", {{"QN_APP_TOP_IMG", "explode"}}}}),
          json({{"set", {{"QN_APP_TOP_IMG", "fail:2003"}, {"X", "delay:soon"}}}}),
          json({{"set", "QN_APP_TOP_IMG=hang"}}), json({{"reset", "yes"}}), json::array()}) {
        auto answer = post(GatewayServer::kControlRoute, body.dump());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << body;
        EXPECT_EQ(parse(answer)["status"], "N") << body;
    }
    // The earlier null rule is still the only one held, so no part of the refused bodies took
    // effect, not even the valid fail:2003.
    EXPECT_EQ(control(json::object())["results"], json({{"QN_APP_TOP_IMG", "null"}}));
}

class MisbehaviourAtStartTest : public GatewayTest {};

TEST_F(MisbehaviourAtStartTest, FlagRulesApplyAndControlIsOffByDefault) {
    startServer([](GatewayConfig& config) {
        // Flag rules apply from start. With control left off, its route is 404 and the rules stay
        // in force.
        config.misbehave = "QN_APP_TOP_IMG=fail:2001,QN_APP_ABOUT_QN=null";
    });
    EXPECT_EQ(open("QN_APP_TOP_IMG")["errorCode"], "2001");
    EXPECT_TRUE(open("QN_APP_ABOUT_QN")["results"].is_null());
    auto answer = post(GatewayServer::kControlRoute, R"({"reset": true})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(open("QN_APP_TOP_IMG")["errorCode"], "2001");
}

TEST(MisbehaviourRules, ParsesEveryModeAndRefusesNonsense) {
    struct Case {
        const char* text;
        bool ok;
        const char* described;
    };
    // Modes are case-sensitive, and fail and delay need a value. delay refuses both -1 and 99999,
    // while hang, reset and lost take no value at all. describe() gives back the text of a valid
    // mode.
    const Case cases[] = {
        {"normal", true, "normal"},   {"fail:2003", true, "fail:2003"},
        {"null", true, "null"},       {"wrongtype", true, "wrongtype"},
        {"empty", true, "empty"},     {"notjson", true, "notjson"},
        {"http500", true, "http500"}, {"delay:3", true, "delay:3"},
        {"hang", true, "hang"},       {"reset", true, "reset"},
        {"lost", true, "lost"},       {"lost:1", false, ""},
        {"reset:1", false, ""},       {"fail", false, ""},
        {"fail:", false, ""},         {"delay", false, ""},
        {"delay:-1", false, ""},      {"delay:99999", false, ""},
        {"hang:5", false, ""},        {"", false, ""},
        {"Hang", false, ""},
    };
    for (const Case& c : cases) {
        auto parsed = Misbehaviour::parse(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        if (parsed.ok()) {
            EXPECT_EQ(parsed->describe(), c.described);
        }
    }
    MisbehaviourTable table;
    // applyRules returns nothing on success and a value on failure. A list with any bad rule, such
    // as a name without a mode or a mode without a name, adds none of its rules, not even a valid
    // one like C, so only A and B remain.
    EXPECT_FALSE(table.applyRules("A=null,B=delay:2").has_value());
    EXPECT_TRUE(table.applyRules("C=null,D").has_value());
    EXPECT_TRUE(table.applyRules("=null").has_value());
    EXPECT_EQ(table.snapshot(), json({{"A", "null"}, {"B", "delay:2"}}));
}

}  // namespace
}  // namespace gateway::testing
