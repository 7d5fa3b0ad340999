/*
 * Tests the FakeGateway test server through the real client of the NetTest fixture, since other
 * net tests depend on how it picks a scripted reply and records requests. Scripts are matched in
 * priority order: service code, query method, path, then a catch-all. Unscripted requests get a
 * 404 yet are still recorded. Handlers see the recorded request, scripts can be replaced or
 * cleared, and the record of requests can be emptied on its own.
 */
#include <gtest/gtest.h>

#include "NetTestSupport.h"

using net::HttpRequest;
using testsupport::FakeGateway;
using testsupport::RecordedRequest;
using testsupport::Reply;

// The fake gateway itself, seen through the client: other tests rely on how it picks replies.
using FakeGatewayTest = NetTest;

namespace {

// The body carries service_code, the key the gateway routes on, and a fixed version that the echo
// test reads back.
HttpRequest postService(const FakeGateway& gateway, const std::string& code) {
    return {.method = "POST",
            .url = gateway.url(FakeGateway::kOpenRoute),
            .headers = {{"Content-Type", "application/json"}},
            .body = nlohmann::json{{"service_code", code}, {"version", "2.0"}}.dump()};
}

}  // namespace

TEST_F(FakeGatewayTest, PicksServiceThenQueryThenPathThenFallback) {
    gateway.onPath(FakeGateway::kOpenRoute, Reply::text("path"));
    gateway.onService("QN_APP_A", Reply::text("service"));
    gateway.onScope("getCode", Reply::text("query"));
    gateway.onPath(FakeGateway::kScopeRoute, Reply::text("scope path"));
    gateway.onAnyOther(
        [](const RecordedRequest& request) { return Reply::text("any " + request.path); });

    EXPECT_EQ(sendAndSettle(postService(gateway, "QN_APP_A"))->body, "service");
    // QN_APP_B has no service script, so it falls through to the path script for the open route.
    EXPECT_EQ(sendAndSettle(postService(gateway, "QN_APP_B"))->body, "path");
    std::string scope = gateway.url(FakeGateway::kScopeRoute);
    // method=getCode matches a scope script even with another query parameter before it.
    EXPECT_EQ(sendAndSettle({.url = scope + "?client_id=1&method=getCode"})->body, "query");
    // getAccessToken has no scope script, so the scope route's path script answers.
    EXPECT_EQ(sendAndSettle({.url = scope + "?method=getAccessToken"})->body, "scope path");
    EXPECT_EQ(sendAndSettle({.url = gateway.url("/other")})->body, "any /other");
}

TEST_F(FakeGatewayTest, UnscriptedRequestsGet404NamingTheRequest) {
    auto result = sendAndSettle(postService(gateway, "QN_APP_NOBODY"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->contentType, "text/plain");
    // The 404 body names the service code, so a missing script is easy to spot.
    EXPECT_NE(result->body.find("QN_APP_NOBODY"), std::string::npos);
    EXPECT_EQ(gateway.requestsFor("QN_APP_NOBODY").size(), 1u);
}

TEST_F(FakeGatewayTest, RecordsQueriesDecodedInOrderAndRaw) {
    gateway.onScope("getAccessToken", Reply::envelope({{"access_token", "t"}}));
    // redirect_uri is percent-encoded twice. The recorded value is decoded once, leaving %3A, and
    // + turns into a blank.
    std::string query = "?scope=all&method=getAccessToken&redirect_uri=http%253A%252F%252Fh&a=b+c";
    sendAndSettle({.url = gateway.url(FakeGateway::kScopeRoute) + query});
    auto recorded = gateway.lastRequestTo(FakeGateway::kScopeRoute);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->rawQuery, query.substr(1));
    testsupport::HeaderList expected = {{"scope", "all"},
                                        {"method", "getAccessToken"},
                                        {"redirect_uri", "http%3A%2F%2Fh"},
                                        {"a", "b c"}};
    EXPECT_EQ(recorded->query, expected);
    // A GET has no body, so its recorded json is null.
    EXPECT_TRUE(recorded->json.is_null());
}

TEST_F(FakeGatewayTest, HandlersSeeTheRecordedRequestAndCanBeReplaced) {
    gateway.onService("QN_APP_ECHO",
                      [](const RecordedRequest& request) { return Reply::envelope(request.json); });
    auto echoed = nlohmann::json::parse(sendAndSettle(postService(gateway, "QN_APP_ECHO"))->body);
    // The envelope wraps what it is given under results, so the echoed request body reappears
    // there.
    EXPECT_EQ(echoed["results"]["version"], "2.0");

    gateway.onService("QN_APP_ECHO", Reply::failure(9001));
    auto failed = nlohmann::json::parse(sendAndSettle(postService(gateway, "QN_APP_ECHO"))->body);
    EXPECT_EQ(failed, (nlohmann::json{{"status", "N"}, {"errorCode", 9001}}));

    gateway.clearScripts();
    EXPECT_EQ(sendAndSettle(postService(gateway, "QN_APP_ECHO"))->status, 404);
    // All three requests to the service are on record, the 404 after clearScripts included, since
    // clearing scripts keeps the record; only clearRequests empties it.
    EXPECT_EQ(gateway.requestsFor("QN_APP_ECHO").size(), 3u);
    gateway.clearRequests();
    EXPECT_EQ(gateway.requestCount(), 0u);
}
