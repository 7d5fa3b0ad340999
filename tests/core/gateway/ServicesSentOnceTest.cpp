// Every request of a service that moves money or makes or changes a record goes out once, even
// when the kept-alive connection it went out on dies before any byte of the answer (libcurl
// would send it again on a new one); queries keep sharing their connection.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "ConnectionReset.h"
#include "CoreFixture.h"
#include "core/gateway/ReadOnlyServices.h"
#include "core/login/LoginExchange.h"
#include "net/HttpClient.h"

using testsupport::Connections;
using testsupport::FakeGateway;
using testsupport::RecordedRequest;
using testsupport::Reply;
using testsupport::resetTheFirst;

namespace {

// The services that move money or make or change a record, and the one whose contract a
// gateway may record: none of them may arrive twice.
const std::vector<std::string> kSentOnce = {
    "QN_APP_PAY",
    "QN_APP_ACCOUNT_PAY",
    "QN_APP_SCORE_RECHARGE",
    "QN_APP_QUICK_ORDER",
    "QN_APP_CONTRACT_AGREEMENT",
    "QN_APP_ORDER_CHANGE",
    "QN_APP_PROJECT_VISIT",
    "QN_APP_MEMBER_ADD_CHANGE",
    "QN_APP_MEMBER_REMOVE",
    "QN_APP_5T_ACT_APPLY",
    "QN_APP_REPAIR_RECORD",
    "QN_APP_SUGGEST",
    "QN_APP_MESSAGE_REMOVE",
    "QN_APP_SCANNER_OPEN_DOOR",
    "QN_APP_USERINFO_CHANGE",
    "QN_APP_USERINFO_ICON",
    "QN_APP_PWD_CHANGE",
    "QN_APP_PWD_RESET",
    "QN_APP_USER_REG",
    "QN_APP_GET_CODE",
};

struct Outcome {
    int successes = 0;
    int failures = 0;
    foundation::ErrorKind kind = foundation::ErrorKind::Other;
};

}  // namespace

class ServicesSentOnceTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        installSettings(keptAlive.baseUrl());
        keptAlive.onService("QN_APP_SET_VALUE", Reply::envelope(nlohmann::json::array()));
    }

    Outcome post(const std::string& code) {
        Outcome outcome;
        QNRequestManager::sharedManager().POSTAuthSrv(
            code, nlohmann::json::object(),
            [&outcome](const RequestOperation&, QNRequestManager::Answer) { ++outcome.successes; },
            [&outcome](const RequestOperation*, const foundation::Error& error) {
                ++outcome.failures;
                outcome.kind = error.kind;
            });
        settle();
        return outcome;
    }

    // A query first, so that the next request can go out on the connection it leaves alive.
    int warmUp() {
        EXPECT_EQ(post("QN_APP_SET_VALUE").successes, 1);
        auto query = keptAlive.lastRequest("QN_APP_SET_VALUE");
        return query ? query->clientPort : -1;
    }

    size_t scopeArrivals(const std::string& method) const {
        size_t count = 0;
        for (const auto& request : keptAlive.requests()) {
            count +=
                request.path == FakeGateway::kScopeRoute && request.queryValue("method") == method;
        }
        return count;
    }

    FakeGateway keptAlive{Connections::KeptAlive};
};

TEST_F(ServicesSentOnceTest, EveryServiceThatChangesARecordArrivesOnceWhenItsConnectionDies) {
    for (const auto& code : kSentOnce) {
        SCOPED_TRACE(code);
        keptAlive.onService(code, resetTheFirst());
        warmUp();
        Outcome outcome = post(code);
        EXPECT_EQ(keptAlive.requestsFor(code).size(), 1u);
        EXPECT_EQ(outcome.successes, 0) << "a second copy was answered";
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.kind, foundation::ErrorKind::ConnectionLost);
    }
}

TEST_F(ServicesSentOnceTest, EveryQueryKeepsTheConnectionItShares) {
    keptAlive.onAnyOther([](const RecordedRequest&) { return Reply::envelope(); });
    int shared = warmUp();
    for (std::string_view code : ReadOnlyServices::all()) {
        SCOPED_TRACE(code);
        EXPECT_EQ(post(std::string(code)).successes, 1);
        auto request = keptAlive.lastRequest(std::string(code));
        ASSERT_TRUE(request);
        EXPECT_EQ(request->clientPort, shared);
    }
}

// Both steps make something (a code, then a token), and go out synchronously on the
// background thread's own connection.
TEST_F(ServicesSentOnceTest, TheSignInExchangesStepsArriveOnceWhenTheirConnectionDies) {
    keptAlive.onPath("/query", Reply::envelope());
    keptAlive.onScope("getCode", resetTheFirst());
    keptAlive.onScope("getAccessToken", resetTheFirst());
    std::optional<std::string> code = "no answer yet";
    LoginExchange::Result token;
    std::thread background([&] {
        net::HttpRequest query{.url = keptAlive.url("/query"), .repeatable = true};
        EXPECT_TRUE(net::HttpClient::shared().sendSync(query).ok());
        code = LoginExchange::requestCode();
        EXPECT_TRUE(net::HttpClient::shared().sendSync(query).ok());
        token = LoginExchange::requestAccessToken("c-1", "13800000000", "secret");
    });
    background.join();
    EXPECT_EQ(scopeArrivals("getCode"), 1u);
    EXPECT_EQ(code, std::nullopt);
    EXPECT_EQ(scopeArrivals("getAccessToken"), 1u);
    EXPECT_EQ(token.outcome, LoginExchange::Outcome::NoToken);

    // The gateway client's own road to the scope route alike.
    keptAlive.clearRequests();
    keptAlive.onScope("getCode", resetTheFirst());
    warmUp();
    Outcome outcome;
    QNRequestManager::sharedManager().GETLoginWithParameters(
        {{"method", "getCode"}},
        [&outcome](const RequestOperation&, QNRequestManager::Answer) { ++outcome.successes; },
        [&outcome](const RequestOperation*, const foundation::Error&) { ++outcome.failures; });
    settle();
    EXPECT_EQ(scopeArrivals("getCode"), 1u);
    EXPECT_EQ(outcome.failures, 1);
}

// Each service the app sends is either known to only read or sent once, never both, and the
// list of those that only read names no service the app does not send.
TEST_F(ServicesSentOnceTest, EveryServiceTheAppSendsIsClassified) {
    namespace fs = std::filesystem;
    const fs::path root = QUORIN_SOURCE_DIR;
    const fs::path table = root / "core" / "gateway" / "ReadOnlyServices.cpp";
    const std::regex serviceCode(R"re("(QN_APP_[A-Z0-9_]+)")re");
    std::set<std::string> sent;
    for (const char* folder :
         {"app", "core", "orders", "meetings", "sites", "member", "community"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || path == table ||
                (path.extension() != ".cpp" && path.extension() != ".h")) {
                continue;
            }
            std::ifstream in(path);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            for (std::sregex_iterator it(text.begin(), text.end(), serviceCode), end; it != end;
                 ++it) {
                sent.insert((*it)[1]);
            }
        }
    }
    EXPECT_GT(sent.size(), kSentOnce.size());
    const std::set<std::string> once(kSentOnce.begin(), kSentOnce.end());
    for (const auto& code : sent) {
        EXPECT_NE(ReadOnlyServices::includes(code), once.contains(code))
            << code << " must be either a query or sent once";
    }
    for (std::string_view code : ReadOnlyServices::all()) {
        EXPECT_TRUE(sent.contains(std::string(code))) << code << " is sent nowhere";
    }
}
