// A request that moves money or makes a record goes out once. libcurl sends a request again by
// itself, on a new connection, when the kept-alive connection it reused dies before any byte of
// the answer: the server may have carried it out all the same. These tests play that death on a
// gateway that keeps connections alive, as real servers do.
#include <gtest/gtest.h>

#include <thread>

#include "ConnectionReset.h"
#include "NetTestSupport.h"

using net::HttpErrorCode;
using net::HttpRequest;
using net::HttpResult;
using testsupport::Connections;
using testsupport::FakeGateway;
using testsupport::Reply;

class SentOnceTest : public NetTest {
protected:
    // The connection of the first request to `path` is reset once the request is read, before
    // any answer; the requests after it are answered.
    void resetTheFirst(const std::string& path) {
        keptAlive.onPath(path, testsupport::resetTheFirst());
    }

    size_t arrivals(const std::string& path) const {
        return testsupport::arrivals(keptAlive, path);
    }

    // The client's port of the last request to `path`: one port, one connection.
    int portOfLast(const std::string& path) const {
        auto request = keptAlive.lastRequestTo(path);
        return request ? request->clientPort : -1;
    }

    // A query, which leaves its connection alive for the requests after it.
    HttpRequest query() const { return {.url = keptAlive.url("/query"), .repeatable = true}; }

    FakeGateway keptAlive{Connections::KeptAlive};
};

TEST_F(SentOnceTest, ARequestThatMayNotBeSentAgainArrivesOnceWhenItsKeptAliveConnectionDies) {
    keptAlive.onPath("/query", Reply::envelope());
    struct Case {
        const char* name;
        std::string method;
        std::string body;
        bool synchronous;
    };
    // The sign-in exchange's steps are GETs that make a code or a token, sent synchronously.
    const Case cases[] = {
        {"a POST", "POST", R"({"service_code":"QN_APP_PAY"})", false},
        {"a GET", "GET", "", false},
        {"a POST, synchronously", "POST", R"({"service_code":"QN_APP_PAY"})", true},
        {"a GET, synchronously", "GET", "", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/record/" + std::to_string(++number);
        resetTheFirst(path);
        HttpRequest request{.method = c.method, .url = keptAlive.url(path), .body = c.body};
        std::optional<HttpResult> warmed, sent;
        if (c.synchronous) {
            // The synchronous road keeps a connection a thread: both on the same one.
            std::thread([&] {
                warmed = client->sendSync(query());
                sent = client->sendSync(request);
            }).join();
        } else {
            warmed = sendAndSettle(query());
            sent = sendAndSettle(request);
        }
        ASSERT_TRUE(warmed && warmed->ok()) << warmed->error().describe();
        EXPECT_EQ(arrivals(path), 1u);
        ASSERT_TRUE(sent);
        if (sent->ok()) {
            ADD_FAILURE() << "a second copy was answered";
            continue;
        }
        EXPECT_EQ(sent->error().code, HttpErrorCode::Transport);
        EXPECT_TRUE(foundation::mayHaveArrived(sent->error().toError()));
    }
}

// What the guarantee rests on: libcurl sends a request again by itself only when the connection
// that died was one it reused, never when it made the connection for that request. (On the
// synchronous road: the asynchronous one, which hands libcurl what the loop's poll found, may
// also give up at once instead, depending on when the reset comes.)
TEST_F(SentOnceTest, LibcurlSendsARequestAgainOnlyOnAConnectionItReused) {
    keptAlive.onPath("/query", Reply::envelope());
    resetTheFirst("/reused");
    resetTheFirst("/fresh");
    std::optional<HttpResult> resent, lost;
    std::thread([&] {
        HttpRequest request{.method = "POST", .body = "{}", .repeatable = true};
        // The thread's first request makes its connection.
        request.url = keptAlive.url("/fresh");
        lost = client->sendSync(request);
        ASSERT_TRUE(client->sendSync(query()).ok());
        request.url = keptAlive.url("/reused");
        resent = client->sendSync(request);
    }).join();
    EXPECT_EQ(arrivals("/fresh"), 1u);
    ASSERT_TRUE(lost);
    ASSERT_FALSE(lost->ok());
    EXPECT_EQ(lost->error().code, HttpErrorCode::Transport);
    EXPECT_EQ(arrivals("/reused"), 2u);
    ASSERT_TRUE(resent);
    EXPECT_TRUE(resent->ok()) << "the copy sent again was answered";
}

TEST_F(SentOnceTest, QueriesShareAConnectionAndARequestSentOnceTakesOneOfItsOwn) {
    keptAlive.onPath("/query", Reply::envelope());
    keptAlive.onPath("/record", Reply::envelope());
    ASSERT_TRUE(sendAndSettle(query()).ok());
    int shared = portOfLast("/query");
    ASSERT_TRUE(sendAndSettle(query()).ok());
    EXPECT_EQ(portOfLast("/query"), shared) << "a query reuses the connection";

    ASSERT_TRUE(
        sendAndSettle({.method = "POST", .url = keptAlive.url("/record"), .body = "{}"}).ok());
    EXPECT_NE(portOfLast("/record"), shared) << "a request sent once takes a connection of its own";
    ASSERT_TRUE(sendAndSettle(query()).ok());
    EXPECT_EQ(portOfLast("/query"), shared) << "the queries' connection still serves them";

    // The synchronous road alike.
    std::thread([&] {
        ASSERT_TRUE(client->sendSync(query()).ok());
        int own = portOfLast("/query");
        ASSERT_TRUE(client->sendSync(query()).ok());
        EXPECT_EQ(portOfLast("/query"), own);
        ASSERT_TRUE(
            client->sendSync({.method = "POST", .url = keptAlive.url("/record"), .body = "{}"})
                .ok());
        EXPECT_NE(portOfLast("/record"), own);
        ASSERT_TRUE(client->sendSync(query()).ok());
        EXPECT_EQ(portOfLast("/query"), own);
    }).join();
}

// A redirect is an answer: the request goes nowhere else, so a POST is never sent again to the
// address a redirect names (libcurl would, for 307 and 308, with its body).
TEST_F(SentOnceTest, ARedirectIsAnsweredAndNotFollowed) {
    keptAlive.onPath("/elsewhere", Reply::envelope());
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        keptAlive.onPath("/record", Reply::empty(status).withHeader("Location", "/elsewhere"));
        HttpRequest request{.method = "POST", .url = keptAlive.url("/record"), .body = "{}"};
        auto asynchronous = sendAndSettle(request);
        std::optional<HttpResult> synchronous;
        std::thread([&] { synchronous = client->sendSync(request); }).join();
        for (const HttpResult* result : {&asynchronous, &*synchronous}) {
            ASSERT_TRUE(result->ok()) << result->error().describe();
            EXPECT_EQ((*result)->status, status);
            EXPECT_EQ((*result)->header("Location"), "/elsewhere");
        }
        EXPECT_EQ(arrivals("/elsewhere"), 0u);
    }
}
