#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "RequestCollector.h"

namespace gateway {
namespace {

using namespace std::chrono_literals;

const std::string kHalf = "POST /entry HTTP/1.1\r\nContent-Le";
const std::string kWhole = "GET /static/about.html HTTP/1.1\r\nHost: x\r\n\r\n";

// The collector on its own, its connections one end of a socket pair each; the test holds the
// client's end. Connections are handed in with what has come of their request already, so
// each waits, with or without part of a request, in the order it was added.
class RequestCollectorTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (collector) collector->stop();
        for (int socket : clientEnds) ::close(socket);
        for (int socket : handedOn) ::close(socket);
    }

    // Makes the collector; `run` starts it.
    void make(ConnectionLimits limits) {
        collector = std::make_unique<RequestCollector>(
            limits,
            [this](ClientConnection connection, RequestFraming::Verdict verdict) {
                std::lock_guard lock(mutex);
                handedOn.push_back(connection.socket);
                verdicts.push_back(verdict);
                changed.notify_all();
            },
            [this](const ClientConnection& connection) {
                std::lock_guard lock(mutex);
                dropped.push_back(connection.remote);
                changed.notify_all();
            });
        ASSERT_TRUE(collector->usable());
    }
    void run() { collector->start(1 << 20); }
    void start(ConnectionLimits limits) {
        make(limits);
        run();
    }

    // Adds a connection from the address with these bytes of its request come; answers the
    // client's end.
    int add(const std::string& address, const std::string& bytes = "") {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        clientEnds.push_back(ends[1]);
        collector->add({.socket = ends[0], .remote = address, .bytes = bytes});
        return ends[1];
    }

    // True when the collector closed the connection within the time.
    static bool closedWithin(int clientEnd, std::chrono::milliseconds within) {
        pollfd entry{clientEnd, POLLIN | POLLRDHUP, 0};
        if (::poll(&entry, 1, static_cast<int>(within.count())) <= 0) return false;
        char byte;
        return ::recv(clientEnd, &byte, 1, MSG_DONTWAIT) == 0;
    }

    // Waits until the collector dropped `count` unfinished requests; answers their addresses.
    std::vector<std::string> droppedAfter(std::size_t count, std::chrono::milliseconds within) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, within, [&] { return dropped.size() >= count; });
        return dropped;
    }

    static ConnectionLimits longTimes() {
        ConnectionLimits limits;
        limits.requestTime = 60s;
        limits.idleTime = 60s;
        return limits;
    }

    std::unique_ptr<RequestCollector> collector;
    std::vector<int> clientEnds;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> handedOn;
    std::vector<RequestFraming::Verdict> verdicts;
    std::vector<std::string> dropped;
};

TEST_F(RequestCollectorTest, PastTheBoundTheLongestWaitingGoesAtOnce) {
    ConnectionLimits limits = longTimes();
    limits.waitingConnections = 4;
    start(limits);
    std::vector<int> clients;
    for (const char* address : {"a", "b", "c", "d"}) clients.push_back(add(address, kHalf));
    int newest = add("e");
    // Long before its request time: the bound, not the clock, made it go.
    EXPECT_TRUE(closedWithin(clients[0], 2s));
    EXPECT_EQ(droppedAfter(1, 2s), std::vector<std::string>{"a"}) << "logged as dropped";
    for (int client : {clients[1], clients[2], clients[3], newest}) {
        EXPECT_FALSE(closedWithin(client, 100ms));
    }
}

// A flood is of one kind: what gives way is the longest waiting of the more numerous kind, so
// the few of the other kind are spared.
TEST_F(RequestCollectorTest, TheMoreNumerousKindGivesWay) {
    ConnectionLimits limits = longTimes();
    limits.waitingConnections = 3;
    start(limits);
    int idle = add("a");
    int firstHalf = add("b", kHalf);
    int secondHalf = add("c", kHalf);
    int lastIdle = add("d");
    EXPECT_TRUE(closedWithin(firstHalf, 2s)) << "two with half a request against one idle";
    EXPECT_EQ(droppedAfter(1, 2s), std::vector<std::string>{"b"});
    add("e");
    EXPECT_TRUE(closedWithin(idle, 2s)) << "now two idle against one with half a request";
    for (int client : {secondHalf, lastIdle}) EXPECT_FALSE(closedWithin(client, 100ms));
    EXPECT_EQ(droppedAfter(2, 100ms).size(), 1u) << "a connection that sent nothing is no request";
}

TEST_F(RequestCollectorTest, OneAddressMakesOnlyItsOwnGo) {
    ConnectionLimits limits = longTimes();
    limits.waitingPerAddress = 2;
    start(limits);
    int first = add("10.0.0.1", kHalf);
    int stranger = add("10.0.0.2", kHalf);
    int second = add("10.0.0.1", kHalf);
    int third = add("10.0.0.1", kHalf);
    EXPECT_TRUE(closedWithin(first, 2s));
    for (int client : {stranger, second, third}) EXPECT_FALSE(closedWithin(client, 100ms));
}

// A client sends its request as soon as it has connected: among a burst of new connections,
// the one whose whole request is already there goes on before the burst can make it give way.
TEST_F(RequestCollectorTest, ANewConnectionsRequestIsReadBeforeABurstCanDropIt) {
    ConnectionLimits limits = longTimes();
    limits.waitingPerAddress = 2;
    make(limits);  // all come in one burst when it starts
    int client = add("a");
    ASSERT_EQ(::send(client, kWhole.data(), kWhole.size(), 0), static_cast<ssize_t>(kWhole.size()));
    for (int i = 0; i < 4; ++i) add("a");
    run();
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 2s, [&] { return !verdicts.empty(); }));
    EXPECT_EQ(verdicts[0].length, kWhole.size());
}

TEST_F(RequestCollectorTest, UnfinishedRequestsPastTheBytesAllowedGo) {
    ConnectionLimits limits = longTimes();
    limits.waitingBytes = 3 * kHalf.size() / 2;
    start(limits);
    int older = add("a", kHalf);
    int newer = add("b", kHalf);
    EXPECT_TRUE(closedWithin(older, 2s));
    EXPECT_FALSE(closedWithin(newer, 100ms));
}

TEST_F(RequestCollectorTest, ARequestIsHandedOnWhenItHasComeWholeAndDroppedWhenItTakesTooLong) {
    ConnectionLimits limits = longTimes();
    limits.requestTime = 200ms;
    start(limits);
    int slow = add("slow", kHalf);
    int client = add("quick");
    ASSERT_EQ(::send(client, kWhole.data(), 10, 0), 10);
    ASSERT_EQ(::send(client, kWhole.data() + 10, kWhole.size() - 10, 0),
              static_cast<ssize_t>(kWhole.size() - 10));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 2s, [&] { return !verdicts.empty(); }));
        EXPECT_EQ(verdicts[0].state, RequestFraming::State::Whole);
        EXPECT_EQ(verdicts[0].length, kWhole.size());
    }
    EXPECT_EQ(droppedAfter(1, 2s), std::vector<std::string>{"slow"});
    EXPECT_TRUE(closedWithin(slow, 1s));
}

TEST_F(RequestCollectorTest, ConnectionsAddedAfterTheStopAreClosed) {
    start(longTimes());
    int waiting = add("a");
    collector->stop();
    EXPECT_TRUE(closedWithin(waiting, 1s));
    EXPECT_TRUE(closedWithin(add("b"), 1s));
}

}  // namespace
}  // namespace gateway
