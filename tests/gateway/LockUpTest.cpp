#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "GatewayTestFixture.h"
#include "RawConnection.h"

namespace gateway::testing {
namespace {

using namespace std::chrono_literals;

// No client can lock the gateway up: the attacks of a probe (forty held or half-sent requests)
// against a server with room for them, its limits made short so the tests run quickly. No time
// is asserted: with every core busy anything may take seconds. What is held is held until the
// client leaves or the server stops, so an answer that comes at all came past it; what is
// dropped shows as dropped before the whole request was sent. Waits end with what they wait
// for; kPatience only bounds a failing case.
class LockUpTest : public GatewayTest {
protected:
    static constexpr int kAttackers = 40;
    static constexpr std::chrono::milliseconds kPatience = 20s;

    void SetUp() override {
        setLocalTime(2026, 3, 10, 14, 40);
        startServer([](GatewayConfig& config) {
            config.enableControl = true;
            config.workerThreads = 64;
            config.connections.requestTime = 300ms;
            config.connections.idleTime = 500ms;
        });
    }
    json control(const json& body) {
        return parse(post(GatewayServer::kControlRoute, body.dump()));
    }
    std::vector<std::unique_ptr<RawConnection>> connect(int count) {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < count; ++i) {
            connections.push_back(std::make_unique<RawConnection>(server->port()));
            EXPECT_TRUE(connections.back()->connected());
        }
        return connections;
    }
    // Raises this process's limit of open files so that it can hold `wanted` connections at
    // both ends; answers how many it can.
    static std::size_t roomForConnections(std::size_t wanted) {
        constexpr std::size_t kKept = 512;
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return 0;
        rlim_t needed = static_cast<rlim_t>(2 * wanted + kKept);
        if (files.rlim_cur < needed) {
            files.rlim_cur = std::min(needed, files.rlim_max);
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::getrlimit(RLIMIT_NOFILE, &files);
        }
        std::size_t room = files.rlim_cur > kKept ? (files.rlim_cur - kKept) / 2 : 0;
        return std::min(wanted, room);
    }
};

TEST_F(LockUpTest, HangHoldsFewRequestsAndControlIsAnsweredAtOnce) {
    ASSERT_EQ(control({{"set", {{"*", "hang"}}}})["status"], "Y");
    auto held = connect(kAttackers);
    for (auto& connection : held) connection->send(serviceRequest("QN_APP_TOP_IMG"));

    // Sixteen are held (the default); the rest are refused at once rather than take workers.
    auto refused = logLinesWith("too many held", kAttackers - 16, kPatience);
    EXPECT_EQ(refused.size(), std::size_t{kAttackers - 16});

    // Answered while the sixteen are held, so by a worker they left free.
    json table = control(json::object());
    ASSERT_TRUE(table.is_object()) << "the control route is held too";
    EXPECT_EQ(table["results"], json({{"*", "hang"}}));
    EXPECT_EQ(control({{"reset", true}})["status"], "Y");
    EXPECT_EQ(open("QN_APP_TOP_IMG")["status"], "Y");
    EXPECT_TRUE(logLinesWith("client gone").empty()) << "the held were still held";
}

TEST_F(LockUpTest, AHeldRequestLetsItsWorkerGoWhenItsClientLeaves) {
    ASSERT_EQ(control({{"set", {{"QN_APP_TOP_IMG", "hang"}}}})["status"], "Y");
    auto held = connect(16);
    for (auto& connection : held) connection->send(serviceRequest("QN_APP_TOP_IMG"));
    for (auto& connection : held) connection->close();
    EXPECT_EQ(logLinesWith("client gone", 16, kPatience).size(), 16u);

    // Every place is free again: sixteen more are held, none refused.
    auto again = connect(16);
    for (auto& connection : again) connection->send(serviceRequest("QN_APP_TOP_IMG"));
    for (auto& connection : again) connection->close();
    EXPECT_EQ(logLinesWith("client gone", 32, kPatience).size(), 32u);
    EXPECT_TRUE(logLinesWith("too many held").empty());
}

TEST_F(LockUpTest, HalfSentRequestsAreDroppedAndDelayNoOne) {
    std::string whole = serviceRequest("QN_APP_TOP_IMG");
    const std::string halves[] = {
        whole.substr(0, 20),                        // half a request line
        whole.substr(0, whole.find("Content-Le")),  // half the headers
        whole.substr(0, whole.size() - 10),         // half the body
    };
    auto attackers = connect(kAttackers);
    for (int i = 0; i < kAttackers; ++i) attackers[i]->send(halves[i % 3]);

    // That they keep no worker from an ordinary request, with fewer workers than they are,
    // is AFloodOfStalledConnectionsKeepsNoRequestOut's.
    EXPECT_EQ(open("QN_APP_TOP_IMG")["status"], "Y");
    for (auto& connection : attackers) EXPECT_TRUE(connection->closedWithin(kPatience));
    // None has an answer, each has its line, a stalled body as much as half a request line.
    auto dropped = logLinesWith(" 408 dropped: incomplete request ", kAttackers, kPatience);
    EXPECT_EQ(dropped.size(), std::size_t{kAttackers});
    EXPECT_TRUE(logLinesWith(" 400 ").empty());
}

// Thousands of connections that stop halfway (or never begin) keep no worker, and the longest
// waiting give way to new ones at once: an ordinary request is answered among them. The times
// are the shipped ones, so it is the bounds and not the time limits that make room. How soon it
// is answered is measured by bench_gateway_flood.
TEST_F(LockUpTest, AFloodOfStalledConnectionsKeepsNoRequestOut) {
    std::size_t floodSize = roomForConnections(3000);
    ASSERT_GE(floodSize, 1500u) << "too few open files allowed for a flood";
    startServer([](GatewayConfig& config) { config.workerThreads = 8; });
    std::string whole = serviceRequest("QN_APP_TOP_IMG");
    const std::string starts[] = {"", whole.substr(0, 20), whole.substr(0, whole.size() - 10)};
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (std::size_t i = 0; i < floodSize; ++i) {
        flood.push_back(std::make_unique<RawConnection>(server->port()));
        flood.back()->send(starts[i % 3]);
    }
    json answer = open("QN_APP_TOP_IMG");
    ASSERT_TRUE(answer.is_object()) << "no answer within the client's time";
    EXPECT_EQ(answer["status"], "Y");
    RawConnection late(server->port());
    late.send(whole);
    EXPECT_EQ(late.readAnswer(kPatience).status, 200);
}

TEST_F(LockUpTest, ARequestTrickledByteByByteIsDroppedAfterTheRequestTime) {
    RawConnection slow(server->port());
    std::string request = serviceRequest("QN_APP_TOP_IMG");
    bool closed = false;
    std::size_t sent = 0;
    // Every byte arrives well within any per-read time-out, the whole request never does: the
    // bytes take far longer than the request time, however busy the machine.
    while (sent < request.size() && !closed) {
        slow.send(request.substr(sent++, 1));
        closed = slow.closedWithin(50ms);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(sent, request.size()) << "dropped before it was all sent";
    EXPECT_EQ(logLinesWith(" 408 dropped: incomplete request ", 1, kPatience).size(), 1u);
}

TEST_F(LockUpTest, ARequestRefusedBeforeAnyHandlerIsLoggedAsItself) {
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"request line too long", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         414},
        {"request line of no sense", "NONSENSE\r\nHost: x\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        // Same connection, so the same worker served the request before.
        RawConnection connection(server->port());
        connection.send(serviceRequest("QN_APP_TOP_IMG"));
        ASSERT_EQ(connection.readAnswer(kPatience).status, 200) << c.name;
        connection.send(c.request);
        EXPECT_EQ(connection.readAnswer(kPatience).status, c.status) << c.name;
    }
    stopServer();
    for (const Case& c : cases) {
        auto lines = logLinesWith(" " + std::to_string(c.status) + " ");
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].find("QN_APP_TOP_IMG"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(" refused "), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace gateway::testing
