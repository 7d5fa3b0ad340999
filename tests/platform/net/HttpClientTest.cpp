/*
 * Tests net::HttpClient against the FakeGateway of the NetTest fixture, which supplies gateway,
 * client and the main run loop. send() returns a request id at once and runs its completion once
 * on the main loop later. sendSync() answers on the calling background thread without touching the
 * loop. The tests cover what reaches the server and how statuses, bodies, time-outs, size limits
 * and connection failures come back. They also cover which requests are refused before sending and
 * what stays out of the log. Destroying the client, even inside a completion, must still answer
 * each request once, as Cancelled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "HeldAnswer.h"
#include "NetTestSupport.h"
#include "WindowWaitStandIn.h"
#include "foundation/Log.h"

using net::HttpErrorCode;
using net::HttpRequest;
using net::HttpResult;
using testsupport::FakeGateway;
using testsupport::RecordedRequest;
using testsupport::Reply;

using HttpClientTest = NetTest;

TEST_F(HttpClientTest, GetIsAnsweredOnceOnTheMainLoopAfterSendReturns) {
    gateway.onPath("/hello", Reply::json({{"greeting", "你好"}}).withHeader("X-Trace", "7"));
    int calls = 0;
    bool onMainThread = false;
    std::optional<HttpResult> got;
    // The completion notes how often and on which thread it runs; the result is moved out into
    // got.
    auto id = client->send({.url = gateway.url("/hello?lang=zh&n=1")}, [&](HttpResult result) {
        ++calls;
        onMainThread = loop.isMainThread();
        got = std::move(result);
    });
    EXPECT_GE(id, 1u);
    // Nothing is answered before send() returns, even though the gateway can answer at once.
    EXPECT_EQ(calls, 0);
    // The pending transfer counts as work for the loop; that is what keeps settle() waiting for
    // it.
    EXPECT_EQ(loop.workInFlight(), 1);

    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(loop.workInFlight(), 0);
    EXPECT_EQ(client->inFlight(), 0);
    ASSERT_TRUE(got && got->ok()) << got->error().describe();
    EXPECT_EQ((*got)->status, 200);
    EXPECT_EQ((*got)->contentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse((*got)->body)["greeting"], "你好");
    // Header lookup ignores case: X-Trace is found as x-trace.
    EXPECT_EQ((*got)->header("x-trace"), "7");

    // Moving the loop's clock on by 120 and settling again must bring no second call.
    loop.advance(120);
    loop.settle(1);
    EXPECT_EQ(calls, 1);

    auto recorded = gateway.lastRequestTo("/hello");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->method, "GET");
    EXPECT_EQ(recorded->queryValue("lang"), "zh");
    EXPECT_EQ(recorded->queryValue("n"), "1");
    // A GET goes out with an empty body.
    EXPECT_TRUE(recorded->body.empty());
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeadersUnchanged) {
    gateway.onService("QN_APP_USER_INFO", Reply::envelope({{"user_id", 42}}));
    std::string body = R"({"service_code":"QN_APP_USER_INFO","language":"zh_CN","note":"a b&c"})";
    auto result = sendAndSettle(
        {.method = "POST",
         .url = gateway.url(FakeGateway::kOauthRoute),
         .headers = {{"Content-Type", "application/json"}, {"oauth_token", "tok-123"}},
         .body = body});
    ASSERT_TRUE(result.ok()) << result.error().describe();
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(nlohmann::json::parse(result->body)["results"]["user_id"], 42);

    auto recorded = gateway.lastRequest("QN_APP_USER_INFO");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->method, "POST");
    EXPECT_EQ(recorded->path, FakeGateway::kOauthRoute);
    // The body arrives byte for byte, blank and ampersand included, and is not form-encoded.
    EXPECT_EQ(recorded->body, body);
    EXPECT_EQ(recorded->json["note"], "a b&c");
    EXPECT_EQ(recorded->header("Content-Type"), "application/json");
    EXPECT_EQ(recorded->header("oauth_token"), "tok-123");
    // The body goes out at once, without waiting for "100 Continue".
    EXPECT_FALSE(recorded->header("Expect"));
}

TEST_F(HttpClientTest, ARefusedConnectionIsAnsweredOnceAsNotReached) {
    // The port has nothing listening, so the connection is refused before any byte is sent.
    int port = closedPort();
    auto result = sendAndSettle({.url = "http://127.0.0.1:" + std::to_string(port) + "/x"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, HttpErrorCode::CannotConnect);
    EXPECT_FALSE(result.error().message.empty());
    EXPECT_FALSE(foundation::mayHaveArrived(result.error().toError())) << "nothing was sent";
}

// A connection that breaks once the request went out is no connection refused: the server may
// have carried the request out.
TEST_F(HttpClientTest, AnAnswerCutShortIsATransportFailureAfterTheRequestArrived) {
    // The gateway reads the request and then breaks the connection without a full answer.
    gateway.onPath("/cut", Reply::cutShort());
    auto result = sendAndSettle({.url = gateway.url("/cut")});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, HttpErrorCode::Transport) << result.error().describe();
    // The gateway did record the request, which is why mayHaveArrived must be true here.
    EXPECT_EQ(gateway.requestCount(), 1u);
    EXPECT_TRUE(foundation::mayHaveArrived(result.error().toError()));
}

// The client hands every status and body on as it came; judging them is its caller's business.
TEST_F(HttpClientTest, StatusesBodiesAndContentTypesPassThrough) {
    struct Case {
        const char* name;
        Reply reply;
        long status;
        std::string contentType;
        std::string charset;
    };
    // Every case is a success at this layer: a 500 page, a 404 JSON, an empty body and malformed
    // JSON are all handed on as they came.
    const std::vector<Case> cases = {
        {"server error page", Reply::text("<h1>down</h1>", "text/html", 500), 500, "text/html", ""},
        {"not found JSON", Reply::json({{"status", "N"}}, 404), 404, "application/json", ""},
        {"empty body", Reply::empty(), 200, "application/json", ""},
        {"no content type", Reply{.contentType = "", .body = "{}"}, 200, "", ""},
        {"malformed JSON", Reply::malformed(), 200, "application/json", ""},
        {"declared charset", Reply::text("{}", "Text/HTML; Charset=\"GBK\""), 200, "text/html",
         "gbk"},
        {"no content", Reply{.status = 204, .contentType = ""}, 204, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onPath("/answer", c.reply);
        auto result = sendAndSettle({.url = gateway.url("/answer")});
        ASSERT_TRUE(result.ok()) << result.error().describe();
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.reply.body);
        EXPECT_EQ(result->contentType, c.contentType);
        EXPECT_EQ(result->charset, c.charset);
    }
}

TEST_F(HttpClientTest, ASlowAnswerFailsWithTimeoutAfterTheRequestsOwnLimit) {
    // The server holds the answer back for a second; the request gives up well before.
    gateway.onPath("/slow", Reply::envelope().after(1.0));
    // timeoutSeconds belongs to this request alone.
    auto result = sendAndSettle({.url = gateway.url("/slow"), .timeoutSeconds = 0.2});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, HttpErrorCode::Timeout);
}

TEST_F(HttpClientTest, TheTimeoutLimitShortensEveryLongerTimeout) {
    gateway.onPath("/slow", Reply::envelope().after(1.0));
    gateway.onPath("/quick", Reply::envelope());
    // setTimeoutLimit caps each request's own time-out; 0.2 is well below the one-second delay.
    client->setTimeoutLimit(0.2);
    // The default 60 s and "no limit" both give way to the limit, asynchronous or not.
    for (double own : {60.0, 0.0}) {
        auto result = sendAndSettle({.url = gateway.url("/slow"), .timeoutSeconds = own});
        ASSERT_FALSE(result.ok()) << own;
        EXPECT_EQ(result.error().code, HttpErrorCode::Timeout) << own;
    }
    std::optional<HttpResult> synchronous;
    // sendSync is run on a short-lived thread and joined, so it does not run on the main loop's
    // thread.
    std::thread([&] { synchronous = client->sendSync({.url = gateway.url("/slow")}); }).join();
    ASSERT_TRUE(synchronous && !synchronous->ok());
    EXPECT_EQ(synchronous->error().code, HttpErrorCode::Timeout);
    // Lifted, it leaves every request its own time-out again.
    client->setTimeoutLimit(0);
    // With the limit at zero, a default request to the quick path goes through again.
    EXPECT_TRUE(sendAndSettle({.url = gateway.url("/quick")}).ok());
}

// An endless answer must not grow the client until the time-out: past its limit the transfer
// stops and fails on its own, whether the length was announced or not.
TEST_F(HttpClientTest, AnAnswerLongerThanItsLimitFailsCleanly) {
    // 64 KiB, small enough to pass quickly when the body never ends.
    constexpr size_t kLimit = 64 * 1024;
    const std::string piece(4096, 'x');
    struct Case {
        const char* name;
        Reply reply;
        size_t limit;
        std::string error;  // empty: answered
    };
    const std::vector<Case> cases = {
        {"endless", Reply::endlessBody(piece), kLimit,
         "too large: the answer is longer than 64 KiB, the request's limit"},
        {"announced longer", Reply::text(std::string(kLimit + 1, 'x')), kLimit,
         "too large: the answer is longer than 64 KiB, the request's limit"},
        {"exactly the limit", Reply::text(std::string(kLimit, 'x')), kLimit, ""},
        // In large pieces, so that 16 MiB cost few writes.
        {"endless, the default limit", Reply::endlessBody(std::string(256 * 1024, 'x')),
         HttpRequest::kDefaultMaxResponseBytes,
         "too large: the answer is longer than 16 MiB, the request's limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onPath("/long", c.reply);
        auto result = sendAndSettle({.url = gateway.url("/long"), .maxResponseBytes = c.limit});
        if (c.error.empty()) {
            ASSERT_TRUE(result.ok()) << result.error().describe();
            // Exactly the limit is allowed: the full 65536 bytes come back.
            EXPECT_EQ(result->body.size(), c.limit);
            continue;
        }
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, HttpErrorCode::TooLarge);
        // describe() states the limit in KiB or MiB: 64 * 1024 shows as 64 KiB and
        // kDefaultMaxResponseBytes as 16 MiB.
        EXPECT_EQ(result.error().describe(), c.error);
        // Too large counts as an unreadable answer, as the next test also lists.
        EXPECT_EQ(result.error().toError().kind, foundation::ErrorKind::UnreadableAnswer);
    }
    // The synchronous road stops the same way.
    gateway.onPath("/long", Reply::endlessBody(piece));
    std::optional<HttpResult> synchronous;
    std::thread background([&] {
        synchronous = client->sendSync({.url = gateway.url("/long"), .maxResponseBytes = kLimit});
    });
    background.join();
    ASSERT_TRUE(synchronous && !synchronous->ok());
    // A background thread gets the same TooLarge code as the asynchronous path.
    EXPECT_EQ(synchronous->error().code, HttpErrorCode::TooLarge);
}

// What a member is told of a failure is its kind, worded by the toolkit; the message stays in
// the description for the log.
TEST_F(HttpClientTest, FailuresBecomeErrorsOfTheirKind) {
    struct Case {
        net::HttpError error;
        foundation::ErrorKind kind;
        bool mayHaveArrived;  // the server may have carried the request out
    };
    // One case per error code. Connect failures, invalid requests and cancellations are marked as
    // not arrived; transport breaks, time-outs and answers too large as possibly arrived.
    const Case cases[] = {
        {{HttpErrorCode::CannotConnect, "Failed to connect"},
         foundation::ErrorKind::CannotConnect,
         false},
        {{HttpErrorCode::Transport, "Connection reset by peer"},
         foundation::ErrorKind::ConnectionLost,
         true},
        {{HttpErrorCode::Timeout, "after 60000 ms"}, foundation::ErrorKind::TimedOut, true},
        {{HttpErrorCode::TooLarge, "longer"}, foundation::ErrorKind::UnreadableAnswer, true},
        {{HttpErrorCode::InvalidRequest, "bad header"}, foundation::ErrorKind::Other, false},
        {{HttpErrorCode::Cancelled, "shut down"}, foundation::ErrorKind::Other, false},
    };
    for (const auto& c : cases) {
        auto error = c.error.toError();
        EXPECT_EQ(error.kind, c.kind) << c.error.describe();
        // The kind changes, but the description carries over unchanged.
        EXPECT_EQ(error.describe(), c.error.describe());
        EXPECT_EQ(foundation::mayHaveArrived(error), c.mayHaveArrived) << c.error.describe();
    }
}

TEST_F(HttpClientTest, ManyRequestsAreInFlightAtOnceAndEachIsAnsweredOnce) {
    constexpr int kRequests = 20;
    // Each answer waits until all requests have reached the server: they can only all succeed
    // when they are in flight together.
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    // The handler runs once per request, concurrently on the gateway. A request that gave up
    // waiting answers 503, which the completion's status check turns into a failure.
    gateway.onPath("/together", [&](const RecordedRequest& request) {
        std::unique_lock lock(mutex);
        ++count;
        arrived.notify_all();
        bool all = arrived.wait_for(
            lock, std::chrono::duration<double>(testsupport::kLongerThanAnyRequest),
            [&] { return count >= kRequests; });
        return all ? Reply::json({{"n", request.queryValue("n").value_or("")}})
                   : Reply::text("not all in flight", "text/plain", 503);
    });

    // Touched only in completions, which run on the main thread, so it needs no lock. Keyed by
    // request number, a second call for the same request shows as a count of 2.
    std::map<int, int> callsPerRequest;
    std::set<net::HttpClient::RequestId> ids;
    std::vector<std::thread> senders;
    // ids is filled from sender threads as well as from this one, so it is guarded.
    std::mutex idsMutex;
    // Half are sent from other threads: send() may be called from anywhere.
    for (int i = 0; i < kRequests; ++i) {
        // i is copied into both the sender and the completion, so each checks its own number.
        auto sendOne = [&, i] {
            auto id = client->send({.url = gateway.url("/together?n=" + std::to_string(i))},
                                   [&, i](HttpResult result) {
                                       EXPECT_TRUE(loop.isMainThread());
                                       ASSERT_TRUE(result.ok()) << result.error().describe();
                                       EXPECT_EQ(result->status, 200) << result->body;
                                       EXPECT_EQ(nlohmann::json::parse(result->body)["n"],
                                                 std::to_string(i));
                                       ++callsPerRequest[i];
                                   });
            std::lock_guard lock(idsMutex);
            ids.insert(id);
        };
        // Odd numbers go out from new threads, even numbers from the test thread.
        if (i % 2) {
            senders.emplace_back(sendOne);
        } else {
            sendOne();
        }
    }
    // All senders are joined before settling, so every request is already registered with the
    // loop.
    for (auto& sender : senders) sender.join();
    std::string pending;
    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest, &pending)) << pending;
    // Twenty distinct ids: no id was handed out twice.
    EXPECT_EQ(ids.size(), size_t(kRequests));
    ASSERT_EQ(callsPerRequest.size(), size_t(kRequests));
    for (const auto& [i, calls] : callsPerRequest) EXPECT_EQ(calls, 1) << "request " << i;
}

TEST_F(HttpClientTest, SendSyncAnswersOnTheCallingBackgroundThread) {
    gateway.onScope("getCode", Reply::json({{"code", "c-1"}}));
    int port = closedPort();
    std::optional<HttpResult> first, second, failed;
    std::thread background([&] {
        std::string scope = gateway.url(FakeGateway::kScopeRoute);
        // A getCode query is scripted on the scope route; the second query holds %253A, which must
        // reach the server unchanged.
        first = client->sendSync({.url = scope + "?client_id=1&method=getCode"});
        second = client->sendSync({.url = scope + "?method=getCode&redirect_uri=http%253A"});
        failed = client->sendSync({.url = "http://127.0.0.1:" + std::to_string(port) + "/"});
    });
    background.join();
    ASSERT_TRUE(first && first->ok()) << first->error().describe();
    EXPECT_EQ(nlohmann::json::parse((*first)->body)["code"], "c-1");
    ASSERT_TRUE(second && second->ok());
    EXPECT_EQ((*second)->status, 200);
    ASSERT_TRUE(failed);
    ASSERT_FALSE(failed->ok());
    EXPECT_EQ(failed->error().code, HttpErrorCode::CannotConnect);
    // Nothing went through the run loop.
    EXPECT_EQ(loop.workInFlight(), 0);
    // Two requests arrived; the refused connection never reached the gateway.
    EXPECT_EQ(gateway.requestCount(), 2u);
    // rawQuery shows the query exactly as sent, neither decoded nor encoded again.
    EXPECT_EQ(gateway.requests()[1].rawQuery, "method=getCode&redirect_uri=http%253A");
}

TEST_F(HttpClientTest, SendSyncTimesOut) {
    gateway.onPath("/slow", Reply::envelope().after(1.0));
    std::optional<HttpResult> result;
    std::thread background(
        [&] { result = client->sendSync({.url = gateway.url("/slow"), .timeoutSeconds = 0.2}); });
    background.join();
    ASSERT_TRUE(result && !result->ok());
    EXPECT_EQ(result->error().code, HttpErrorCode::Timeout);
}

// A value from an answer (a token) with a line break in it must not add headers of its own, and
// a URL from an answer must not reach anything but the web. Such requests send nothing.
TEST_F(HttpClientTest, UnsafeRequestsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        HttpRequest request;
    };
    const std::string url = gateway.url("/x");
    // Each case breaks one rule: a line break in a header value or the URL, a blank, a colon or
    // nothing as a header name, a method that is empty or holds a blank, a file or ftp address, or
    // text that is not a URL.
    const std::vector<Case> cases = {
        {"line break in a header value",
         {.url = url, .headers = {{"oauth_token", "abc\r\nX-Admin: 1"}}}},
        {"bare line feed in a header value", {.url = url, .headers = {{"oauth_token", "a\nb"}}}},
        {"blank in a header name", {.url = url, .headers = {{"X Bad", "1"}}}},
        {"colon in a header name", {.url = url, .headers = {{"X:Bad", "1"}}}},
        {"empty header name", {.url = url, .headers = {{"", "1"}}}},
        {"method with a blank", {.method = "GET /other", .url = url}},
        {"empty method", {.method = "", .url = url}},
        {"line break in the URL", {.url = url + "\r\nX-Admin: 1"}},
        {"local file", {.url = "file:///etc/passwd"}},
        {"other protocol", {.url = "ftp://127.0.0.1/x"}},
        {"not a URL", {.url = "::::"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = sendAndSettle(c.request);
        ASSERT_FALSE(result.ok());
        // Every case fails with InvalidRequest, never with a transport error, so nothing was
        // attempted.
        EXPECT_EQ(result.error().code, HttpErrorCode::InvalidRequest) << result.error().describe();
    }
    // Not one of the eleven cases reached the gateway.
    EXPECT_EQ(gateway.requestCount(), 0u);
}

// A token from an answer holding anything but visible ASCII and the blank (a control character,
// a byte past ASCII) is refused as a line break is: servers and proxies between read such bytes
// each their own way. The error names the header and never holds the value, which may be a
// secret.
TEST_F(HttpClientTest, AHeaderValueOutsideVisibleAsciiIsRefusedNamingOnlyTheHeader) {
    struct Case {
        const char* name;
        std::string value;
        bool refused;
    };
    // Tab counts as a control character here; only the last two cases, printable ASCII and inner
    // blanks, are sent.
    const Case cases[] = {
        {"nul", std::string("tok\0en", 6), true},
        {"start of heading", "tok\001en", true},
        {"bell", "tok\007en", true},
        {"tab", "tok\ten", true},
        {"unit separator", "tok\037en", true},
        {"delete", "tok\177en", true},
        {"escape at the end", "token\x1B", true},
        {"é in UTF-8", "tok\xC3\xA9n", true},
        {"U+0085 (next line) in UTF-8",
         "tok\xC2\x85"
         "en",
         true},
        {"a lone byte past ASCII", "tok\xE9n", true},
        {"UTF-8 beyond ASCII", "令牌\xC2\xA0", true},
        {"printable ASCII", "tok-en_~!#$%&'*+.^`|", false},
        {"blanks inside", "Bearer tok en", false},
    };
    const std::string url = gateway.url("/x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the requestCount() check sees only this case.
        gateway.clearRequests();
        // The same check runs on the asynchronous and the synchronous result, so both paths refuse
        // the same bytes with the same message. A failed ASSERT only leaves the lambda, and the
        // loop goes on to the next case.
        auto sent = [&](HttpResult result) {
            if (!c.refused) {
                ASSERT_TRUE(result.ok()) << result.error().describe();
                auto recorded = gateway.lastRequestTo("/x");
                ASSERT_TRUE(recorded);
                // A value that passes arrives unchanged.
                EXPECT_EQ(recorded->header("oauth_token"), c.value);
                return;
            }
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().code, HttpErrorCode::InvalidRequest);
            EXPECT_EQ(result.error().message,
                      "the value of the header \"oauth_token\" holds a byte that is not visible "
                      "ASCII");
            EXPECT_EQ(gateway.requestCount(), 0u);
        };
        HttpRequest request{.url = url, .headers = {{"oauth_token", c.value}}};
        sent(sendAndSettle(request));
        std::optional<HttpResult> synchronous;
        std::thread background([&] { synchronous = client->sendSync(request); });
        background.join();
        // The joined thread has set synchronous, so it holds a value here.
        sent(std::move(*synchronous));
    }
}

TEST_F(HttpClientTest, DestroyingTheClientAnswersRequestsInFlightAsCancelled) {
    gateway.onPath("/slow", Reply::envelope().after(2.0));
    int calls = 0;
    std::optional<HttpResult> got;
    client->send({.url = gateway.url("/slow")}, [&](HttpResult result) {
        ++calls;
        got = std::move(result);
    });
    // Let the request reach the server before the client goes.
    ASSERT_TRUE(loop.runUntil([&] { return gateway.requestCount() == 1; },
                              testsupport::kLongerThanAnyRequest));
    // The request is waiting on the two-second reply. Destroying the client must still answer it
    // once, as Cancelled, when the loop settles.
    client.reset();
    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got && !got->ok());
    EXPECT_EQ(got->error().code, HttpErrorCode::Cancelled);
}

TEST_F(HttpClientTest, LogsNeitherQueriesNorHeaderValues) {
    auto capture = foundation::Log::capture();
    gateway.onPath("/scope", Reply::envelope());
    // Query values, a header value and the URL's user info must all stay out of the log.
    std::string query = "?account=alice&password=c2VjcmV0&code=xyz";
    std::vector<std::pair<std::string, std::string>> headers = {{"oauth_token", "tok-999"}};
    auto ok = sendAndSettle({.url = gateway.url("/scope" + query), .headers = headers});
    ASSERT_TRUE(ok.ok());
    int port = closedPort();
    std::string closed = "http://user:pw@127.0.0.1:" + std::to_string(port) + "/scope";
    auto failed = sendAndSettle({.url = closed + query, .headers = headers});
    ASSERT_FALSE(failed.ok());
    // The synchronous path logs too and is held to the same rule.
    std::thread background([&] { client->sendSync({.url = closed + query, .headers = headers}); });
    background.join();

    auto lines = capture.lines();
    ASSERT_FALSE(lines.empty());
    // The failed request's line shows method, host, port and path, without user info or query.
    EXPECT_TRUE(capture.contains("GET http://127.0.0.1:" + std::to_string(port) + "/scope"));
    // Even the question mark must be absent, so no trace of a query is logged.
    for (const auto& secret : {"alice", "c2VjcmV0", "xyz", "tok-999", "user:pw", "?"}) {
        EXPECT_FALSE(capture.contains(secret)) << secret;
    }
}

TEST_F(HttpClientTest, TheSharedClientAnswersOnTheMainLoop) {
    gateway.onPath("/shared", Reply::envelope());
    int calls = 0;
    // shared() is a client of its own, apart from the fixture's, yet it too answers through the
    // main loop.
    net::HttpClient::shared().send({.url = gateway.url("/shared")}, [&](HttpResult result) {
        ++calls;
        EXPECT_TRUE(loop.isMainThread());
        EXPECT_TRUE(result.ok());
    });
    EXPECT_EQ(loop.workInFlight(), 1);
    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest));
    EXPECT_EQ(calls, 1);
}

// A handle serves request after request and keeps what it can; nothing of one request may reach
// the next, whatever their methods, addresses, bodies, headers and limits.
TEST_F(HttpClientTest, RequestsInTurnSendOnlyTheirOwnMethodAddressBodyHeadersAndLimit) {
    for (const char* path : {"/turn", "/other"}) {
        gateway.onPath(path, [path](const RecordedRequest& request) {
            // path + (" " + method): the bracketed part is a std::string, so adding the const
            // char* path to it works.
            return Reply::text(path + (" " + request.method) + " " + request.body);
        });
    }
    const std::string url = gateway.url("/turn"), other = gateway.url("/other");
    const std::string large(3000, 'b');
    struct Case {
        const char* name;
        HttpRequest request;
        std::string answer;                      // when answered
        std::optional<HttpErrorCode> failure{};  // or why not
    };
    // Order matters: each case checks that nothing of the one before reaches it. A GET follows a
    // HEAD, the default limit follows a three-byte one, and a header is set, then left out, then
    // replaced by another.
    const std::vector<Case> cases = {
        {"post with a header",
         {.method = "POST", .url = url, .headers = {{"X-One", "1"}}, .body = "a=1"},
         "/turn POST a=1"},
        {"plain get", {.url = url}, "/turn GET "},
        {"another address", {.url = other}, "/other GET "},
        {"an address that cannot be read",
         {.url = "http://[::1"},
         "",
         HttpErrorCode::InvalidRequest},
        {"the first address again", {.url = url}, "/turn GET "},
        {"head", {.method = "HEAD", .url = url}, ""},
        {"get after a head", {.url = url}, "/turn GET "},
        {"post after a get", {.method = "POST", .url = url, .body = "b=2"}, "/turn POST b=2"},
        {"post with a large body",
         {.method = "POST", .url = url, .body = large},
         "/turn POST " + large},
        {"answer over a small limit",
         {.url = url, .maxResponseBytes = 3},
         "",
         HttpErrorCode::TooLarge},
        {"the usual limit again", {.url = url}, "/turn GET "},
        {"put", {.method = "PUT", .url = url, .body = "c=3"}, "/turn PUT c=3"},
        {"delete without a body", {.method = "DELETE", .url = url}, "/turn DELETE "},
        {"empty post", {.method = "POST", .url = url}, "/turn POST "},
        {"post with another header",
         {.method = "POST", .url = url, .headers = {{"X-Two", "2"}}, .body = "d=4"},
         "/turn POST d=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = gateway.requestCount();
        auto result = sendAndSettle(c.request);
        if (c.failure) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().code, *c.failure);
        } else {
            ASSERT_TRUE(result.ok()) << result.error().describe();
            EXPECT_EQ(result->body, c.answer);
        }
        // Only a request refused before sending leaves no record to inspect.
        if (c.failure == HttpErrorCode::InvalidRequest) {
            EXPECT_EQ(gateway.requestCount(), before) << "nothing is sent";
            continue;
        }
        auto recorded = gateway.requests().back();
        EXPECT_EQ(recorded.method, c.request.method);
        EXPECT_EQ(recorded.body, c.request.body);
        for (const char* name : {"X-One", "X-Two"}) {
            bool sent = std::any_of(c.request.headers.begin(), c.request.headers.end(),
                                    [name](const auto& header) { return header.first == name; });
            // A header is on the recorded request exactly when this case set it.
            EXPECT_EQ(recorded.header(name).has_value(), sent) << name;
        }
        EXPECT_FALSE(recorded.header("Expect")) << "the body goes out without waiting";
    }
}

TEST_F(HttpClientTest, AShortTimeOutDoesNotCarryOverToTheNextRequest) {
    gateway.onPath("/slow", Reply::envelope().after(0.3));
    // 0.1 s against a 0.3 s delay times out; the next request, with the default time-out, must
    // wait the delay out.
    auto hurried = sendAndSettle({.url = gateway.url("/slow"), .timeoutSeconds = 0.1});
    ASSERT_FALSE(hurried.ok());
    EXPECT_EQ(hurried.error().code, HttpErrorCode::Timeout);
    auto patient = sendAndSettle({.url = gateway.url("/slow")});
    EXPECT_TRUE(patient.ok()) << patient.error().describe();
}

TEST_F(HttpClientTest, RequestsSentFromCompletionsAreEachAnsweredOnce) {
    gateway.onPath("/next", [](const RecordedRequest& request) {
        return Reply::text(request.queryValue("n").value_or(""));
    });
    // Each answer up to the third generation sends two more: 1 + 2 + 4 + 8 requests.
    std::map<std::string, int> answers;
    // A std::function, so the lambda can call itself. name is copied into each completion, since
    // the argument ends when sendFor returns.
    std::function<void(std::string)> sendFor = [&](std::string name) {
        client->send({.url = gateway.url("/next?n=" + name)}, [&, name](HttpResult result) {
            ASSERT_TRUE(result.ok()) << result.error().describe();
            EXPECT_EQ(result->body, name);
            ++answers[name];
            // A name grows one letter per generation, so four-letter names such as xaaa send
            // nothing more.
            if (name.size() < 4) {
                sendFor(name + "a");
                sendFor(name + "b");
            }
        });
    };
    sendFor("x");
    std::string pending;
    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest, &pending)) << pending;
    // Fifteen distinct names, each answered once, and fifteen requests at the gateway.
    EXPECT_EQ(answers.size(), 15u);
    for (const auto& [name, calls] : answers) EXPECT_EQ(calls, 1) << name;
    EXPECT_EQ(gateway.requestCount(), 15u);
}

TEST_F(HttpClientTest, ACompletionMayDestroyTheClient) {
    // Let go when the test ends, before the gateway stops.
    HeldAnswer release;
    // The handler blocks on the waiter, so this request stays in flight until the test ends.
    gateway.onPath("/held", [wait = release.waiter()](const RecordedRequest&) {
        wait();
        return Reply::envelope();
    });
    gateway.onPath("/quick", Reply::envelope());
    std::optional<HttpResult> held;
    client->send({.url = gateway.url("/held")},
                 [&](HttpResult result) { held = std::move(result); });
    // The held request must be on the server before the quick one is sent.
    ASSERT_TRUE(loop.runUntil([&] { return gateway.requestCount() == 1; },
                              testsupport::kLongerThanAnyRequest));
    int quickCalls = 0;
    client->send({.url = gateway.url("/quick")}, [&](HttpResult result) {
        ++quickCalls;
        EXPECT_TRUE(result.ok());
        // The client is destroyed inside its own completion; the held request is then answered as
        // Cancelled.
        client.reset();
    });
    std::string pending;
    ASSERT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest, &pending)) << pending;
    EXPECT_EQ(quickCalls, 1);
    EXPECT_FALSE(client);
    ASSERT_TRUE(held);
    ASSERT_FALSE(held->ok());
    EXPECT_EQ(held->error().code, HttpErrorCode::Cancelled);
}

// A window sleeps on its own events (the loop's idle hook) while an answer is on its way: the
// loop has the transfer's socket watched meanwhile and wakes the window through the wake hook.
TEST_F(HttpClientTest, AnAnswerWakesALoopAsleepInAWindowsWait) {
    gateway.onPath("/hello", Reply::envelope());
    testsupport::WindowWaitStandIn window(loop);
    // The window sleeps towards a distant timer (a banner's next page): the answer must not
    // wait for it.
    bool timerFired = false;
    // The timer lies 30 ahead on the loop's clock; the answer has to wake the loop long before
    // then.
    auto timer = loop.scheduleTimer(30, false, [&] { timerFired = true; });
    double sent = loop.now();
    int calls = 0;
    client->send({.url = gateway.url("/hello")}, [&](HttpResult result) {
        ++calls;
        EXPECT_TRUE(result.ok());
        // Quitting from the completion ends loop.run() once the answer is in.
        loop.quit();
    });
    loop.run();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timerFired);
    // The loop's clock did not move, so the answer came without waiting for the timer.
    EXPECT_EQ(loop.now(), sent);
    EXPECT_GE(window.waits(), 1);
    EXPECT_EQ(window.waitsEndedByTheGuard(), 0);
    timer->invalidate();
}

// Once every request is answered nothing is due: the loop lets a still window sleep on its own
// events. A transfer that ends while libcurl runs its timer (a time-out ends that way) once left
// that timer due for ever, and the loop spinning at full speed until the next request.
TEST_F(HttpClientTest, AnsweredRequestsLeaveTheLoopFreeToSleep) {
    gateway.onPath("/hello", Reply::envelope());
    gateway.onPath("/slow", Reply::envelope().after(1.0));
    struct Case {
        const char* what;
        HttpRequest request;
    };
    // Three ways a transfer can end: answered, timed out and refused.
    for (const Case& each : {
             Case{"an answer", {.url = gateway.url("/hello")}},
             Case{"a time-out", {.url = gateway.url("/slow"), .timeoutSeconds = 0.2}},
             Case{"a refused connection",
                  {.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/"}},
         }) {
        SCOPED_TRACE(each.what);
        sendAndSettle(each.request);
        testsupport::WindowWaitStandIn window(loop);
        std::thread quitter([&] {
            window.waitUntilAsleep();
            loop.quit();
        });
        loop.run();
        quitter.join();
        ASSERT_FALSE(window.offered().empty());
        // The first wait offered to the window has no limit, so no deadline was left due.
        EXPECT_TRUE(std::isinf(window.offered().front())) << window.offered().front();
        EXPECT_EQ(window.waitsEndedByTheGuard(), 0);
    }
}
