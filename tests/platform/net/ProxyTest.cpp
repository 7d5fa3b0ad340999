// A proxy named in the environment stands before other hosts, never before this machine: the
// gateway on loopback, the sign-in and the token with it, is reached directly.
#include <gtest/gtest.h>

#include <thread>

#include "NetTestSupport.h"
#include "TestFolders.h"

using net::HttpRequest;
using net::HttpResult;
using testsupport::FakeGateway;
using testsupport::RecordedRequest;
using testsupport::Reply;

class ProxyTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        gateway.onPath("/direct", Reply::envelope());
        proxy.onAnyOther([](const RecordedRequest&) { return Reply::text("from the proxy"); });
    }

    // Sends on both roads; what each got.
    std::pair<HttpResult, HttpResult> sendBothWays(const std::string& url) {
        HttpResult asynchronous = sendAndSettle({.url = url});
        std::optional<HttpResult> synchronous;
        std::thread([&] { synchronous = client->sendSync({.url = url}); }).join();
        return {std::move(asynchronous), std::move(*synchronous)};
    }

    // Stands in for a proxy: it records what reaches it and answers.
    FakeGateway proxy;
    // Only the variable each case sets names a proxy.
    ScopedEnvironment clear[6] = {{"http_proxy", nullptr}, {"HTTP_PROXY", nullptr},
                                  {"all_proxy", nullptr},  {"ALL_PROXY", nullptr},
                                  {"no_proxy", nullptr},   {"NO_PROXY", nullptr}};
};

TEST_F(ProxyTest, LoopbackIsReachedDirectlyWhateverProxyTheEnvironmentNames) {
    const std::string port = std::to_string(gateway.port());
    for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
        ScopedEnvironment named(variable, proxy.baseUrl().c_str());
        for (const char* host : {"127.0.0.1", "localhost", "LOCALHOST", "127.1"}) {
            SCOPED_TRACE(std::string(variable) + ", " + host);
            gateway.clearRequests();
            auto [asynchronous, synchronous] =
                sendBothWays(std::string("http://") + host + ":" + port + "/direct");
            EXPECT_TRUE(asynchronous.ok() && asynchronous->status == 200);
            EXPECT_TRUE(synchronous.ok() && synchronous->status == 200);
            EXPECT_EQ(gateway.requestCount(), 2u);
            EXPECT_EQ(proxy.requestCount(), 0u);
        }
    }
}

// Other hosts keep libcurl's reading of the environment: the request goes to the proxy, which
// answers for the host (no name is looked up here).
TEST_F(ProxyTest, OtherHostsGoThroughTheProxyTheEnvironmentNames) {
    for (const char* variable : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
        SCOPED_TRACE(variable);
        ScopedEnvironment named(variable, proxy.baseUrl().c_str());
        proxy.clearRequests();
        auto [asynchronous, synchronous] = sendBothWays("http://gateway.invalid/entry");
        ASSERT_TRUE(asynchronous.ok()) << asynchronous.error().describe();
        EXPECT_EQ(asynchronous->body, "from the proxy");
        ASSERT_TRUE(synchronous.ok()) << synchronous.error().describe();
        EXPECT_EQ(synchronous->body, "from the proxy");
        auto reached = proxy.requests();
        ASSERT_EQ(reached.size(), 2u);
        EXPECT_EQ(reached[0].target, "http://gateway.invalid/entry");
    }
}
