/*
 * Tests QNRequestManager against the fake gateway. It covers how a POST merges default, caller and
 * fixed fields; which route and header carry the access token; which replies reach the success
 * callback; and how malformed bodies, charsets, unbuildable requests and header-unsafe tokens
 * fail. It also checks what the log leaves out. The post helper sends one request, checks that no
 * callback fires inside the call and that exactly one fires after settle(), and returns the
 * Outcome. The login GET, QueryStringBuilder and NSNull lookups are covered at the end.
 */
#include "CoreFixture.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/QueryStringBuilder.h"
#include "foundation/Log.h"

using testsupport::Reply;

namespace {

// Collects both callbacks: how often each ran, the last answer, the last failure reason, and
// whether that failure came with an operation.
struct Outcome {
    int successes = 0;
    int failures = 0;
    QNRequestManager::Answer answer;
    std::string error;
    bool failureHadOperation = false;
};

// The callback captures the Outcome by reference, so the Outcome must stay alive until settle()
// has delivered the callback.
QNRequestManager::Success onSuccess(Outcome& outcome) {
    return [&outcome](const RequestOperation&, QNRequestManager::Answer answer) {
        ++outcome.successes;
        outcome.answer = std::move(answer);
    };
}

QNRequestManager::Failure onFailure(Outcome& outcome) {
    // The operation pointer is null when no request could be built, as the test of an unbuildable
    // request shows.
    return [&outcome](const RequestOperation* operation, const foundation::Error& error) {
        ++outcome.failures;
        outcome.error = error.reason;
        outcome.failureHadOperation = operation != nullptr;
    };
}

}  // namespace

class QNRequestManagerTest : public CoreFixture {
protected:
    // auth selects POSTAuthSrv, which uses the oauth route and may add the token; otherwise
    // POSTOpenSrv is used on the open route.
    Outcome post(const std::string& code, const nlohmann::json& params, bool auth = false) {
        Outcome outcome;
        auto& manager = QNRequestManager::sharedManager();
        if (auth) {
            manager.POSTAuthSrv(code, params, onSuccess(outcome), onFailure(outcome));
        } else {
            manager.POSTOpenSrv(code, params, onSuccess(outcome), onFailure(outcome));
        }
        EXPECT_EQ(outcome.successes + outcome.failures, 0)
            << "callbacks run later, never inside the call";
        settle();
        EXPECT_EQ(outcome.successes + outcome.failures, 1) << "exactly one callback";
        return outcome;
    }
};

TEST_F(QNRequestManagerTest, MergesDefaultsCallerKeysAndTheFieldsSetLast) {
    struct Case {
        const char* name;
        nlohmann::json params;
        nlohmann::json expected;
    };
    // device_type and version are defaults that caller keys override. service_code and language
    // are written last, so the caller's values for them lose. A caller's null removes that key,
    // whether it was a default or not. In the last case device_type is dropped, "b" never appears,
    // and the list passes through unchanged.
    const Case cases[] = {
        {"nothing",
         nlohmann::json(),
         {{"device_type", "PHONE"},
          {"version", "2.0"},
          {"service_code", "QN_APP_X"},
          {"language", "zh_CN"}}},
        {"version replaced",
         {{"version", "2.1"}, {"a", 1}},
         {{"device_type", "PHONE"},
          {"version", "2.1"},
          {"a", 1},
          {"service_code", "QN_APP_X"},
          {"language", "zh_CN"}}},
        {"caller's code and language lose",
         {{"service_code", "MINE"}, {"language", "fr"}},
         {{"device_type", "PHONE"},
          {"version", "2.0"},
          {"service_code", "QN_APP_X"},
          {"language", "zh_CN"}}},
        {"null removes a default",
         {{"device_type", nullptr}, {"b", nullptr}, {"list", {1, 2}}},
         {{"version", "2.0"},
          {"list", {1, 2}},
          {"service_code", "QN_APP_X"},
          {"language", "zh_CN"}}},
    };
    gateway.onService("QN_APP_X", Reply::envelope());
    for (const auto& c : cases) {
        // Clearing first makes lastRequest return this case's request and not one left from an
        // earlier pass.
        gateway.clearRequests();
        post("QN_APP_X", c.params);
        auto request = gateway.lastRequest("QN_APP_X");
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->json, c.expected) << c.name;
        EXPECT_EQ(request->path, testsupport::FakeGateway::kOpenRoute) << c.name;
        EXPECT_EQ(request->header("Content-Type").value_or(""), "application/json") << c.name;
    }
}

TEST_F(QNRequestManagerTest, TokenHeaderOnlyOnTheOauthRouteWhileATokenIsHeld) {
    gateway.onService("QN_APP_USER_INFO", Reply::envelope());
    auto& manager = QNRequestManager::sharedManager();

    // No token is held yet, so even the oauth route sends no oauth_token header.
    post("QN_APP_USER_INFO", {}, true);
    EXPECT_FALSE(gateway.lastRequest("QN_APP_USER_INFO")->header("oauth_token"));

    manager.setAccessToken("tok-123");
    post("QN_APP_USER_INFO", {}, true);
    auto withToken = gateway.lastRequest("QN_APP_USER_INFO");
    EXPECT_EQ(withToken->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(withToken->header("oauth_token").value_or(""), "tok-123");

    post("QN_APP_USER_INFO", {});
    EXPECT_FALSE(gateway.lastRequest("QN_APP_USER_INFO")->header("oauth_token"))
        << "the open route never carries the token";

    // Clearing the token removes the header again on the oauth route.
    manager.setAccessToken(std::nullopt);
    post("QN_APP_USER_INFO", {}, true);
    EXPECT_FALSE(gateway.lastRequest("QN_APP_USER_INFO")->header("oauth_token"));
}

TEST_F(QNRequestManagerTest, AnswersAcceptedOrRefusedByStatusTypeAndBody) {
    struct Case {
        const char* name;
        Reply reply;
        bool success;
        std::optional<nlohmann::json> answer;
    };
    const nlohmann::json envelope = {{"status", "Y"}, {"results", {{"k", "值"}}}};
    // Success needs a 2xx status and a JSON or text/html, plain, javascript or json content type,
    // with or without a charset parameter. An image type or an empty content type fails, as do a
    // 404, a 500 and a malformed body. An empty or blank body succeeds with no answer, and a bare
    // number is accepted as the answer.
    const Case cases[] = {
        {"json", Reply::json(envelope), true, envelope},
        {"text/html holding JSON", Reply::text(envelope.dump(), "text/html"), true, envelope},
        {"text/plain", Reply::text(envelope.dump(), "text/plain"), true, envelope},
        {"text/javascript", Reply::text(envelope.dump(), "text/javascript"), true, envelope},
        {"text/json", Reply::text(envelope.dump(), "text/json"), true, envelope},
        {"charset declared", Reply::text(envelope.dump(), "application/json; charset=utf-8"), true,
         envelope},
        {"empty body", Reply::empty(), true, std::nullopt},
        {"single blank", Reply::text(" ", "application/json"), true, std::nullopt},
        {"bare number", Reply::text("42", "application/json"), true, nlohmann::json(42)},
        {"status 500", Reply::json(envelope, 500), false, std::nullopt},
        {"status 404", Reply::json(envelope, 404), false, std::nullopt},
        {"image content type", Reply::text(envelope.dump(), "image/png"), false, std::nullopt},
        {"no content type", Reply::text(envelope.dump(), ""), false, std::nullopt},
        {"malformed", Reply::malformed(), false, std::nullopt},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_ANY", c.reply);
        auto outcome = post("QN_APP_ANY", {});
        EXPECT_EQ(outcome.successes, c.success ? 1 : 0) << c.name << ": " << outcome.error;
        if (c.success) {
            EXPECT_EQ(outcome.answer.logText(), GatewayAnswer(c.answer).logText()) << c.name;
        } else {
            // A failure that came from a reply always carries its operation.
            EXPECT_TRUE(outcome.failureHadOperation) << c.name;
        }
    }
}

// An answer that parses into no value the app can hold comes to the failure callback as
// unreadable, naming where the parser stopped and never what the answer held there.
TEST_F(QNRequestManagerTest, MalformedAnswersFailAsUnreadableNamingThePlaceOnly) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string body;
        std::string where;
    };
    // Each "where" ends in a space, so "column 3" cannot match inside "column 31". In the first
    // body, column 31 is the first digit of 1e999. The nested case stops at the 65th '['. In the
    // last case, column 36 is the opening quote of the repeated "status" key, so the repeat itself
    // is refused.
    const Case cases[] = {
        {"a number beyond a double", R"({"status":"Y","results":[{"n":1e999,"k":"SECRET"}]})",
         "line 1, column 31 "},
        {"a number below a double", "{\"status\":\"Y\",\n\"results\":-1e999} SECRET",
         "line 2, column 11 "},
        {"nested 100000 deep", std::string(100000, '[') + "\"SECRET\"" + std::string(100000, ']'),
         "line 1, column 65 "},
        {"a text that is not UTF-8", "{\"status\":\"Y\",\"results\":\"SECRET\xC3\x28\"}",
         "line 1, column 33 "},
        {"a lone surrogate", R"({"status":"Y","results":"SECRET\ud800"})", "line 1, column 38 "},
        {"a NUL byte", "{\"status\":\"Y\",\"results\":\"SECRET\0\"}"s, "line 1, column 32 "},
        {"a line break in a text", "{\"status\":\"Y\",\"results\":\"SECRET\nMORE\"}",
         "line 1, column 32 "},
        {"cut short in a text", "{\"status\":\"Y\",\"results\":\"SECRET", "line 1, column 32 "},
        {"a refusal with its status repeated as success",
         R"({"status":"N","errorCode":"SECRET","status":"Y"})", "line 1, column 36 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_ANY", Reply::text(c.body, "application/json"));
        std::optional<foundation::Error> failed;
        int successes = 0;
        QNRequestManager::sharedManager().POSTOpenSrv(
            "QN_APP_ANY", {},
            [&](const RequestOperation&, QNRequestManager::Answer) { ++successes; },
            [&](const RequestOperation*, const foundation::Error& error) { failed = error; });
        settle();
        EXPECT_EQ(successes, 0);
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->kind, foundation::ErrorKind::UnreadableAnswer);
        EXPECT_NE(failed->reason.find(c.where), std::string::npos) << failed->reason;
        // Only the place is named: neither the reason nor the full description may quote the text.
        EXPECT_EQ(failed->describe().find("SECRET"), std::string::npos) << failed->describe();
    }
}

TEST_F(QNRequestManagerTest, AnswersAreDecodedFromTheirDeclaredCharset) {
    struct Case {
        const char* charset;
        std::string text;  // in that charset
        std::string utf8;
    };
    std::string shri;  // TSCII's 0x82 is four characters, twelve bytes of UTF-8
    // Twenty 0x82 bytes become 80 characters, which is 240 bytes of UTF-8.
    for (int i = 0; i < 20; ++i) shri += "\u0BB8\u0BCD\u0BB0\u0BC0";
    const Case cases[] = {
        {"iso-8859-1", "caf\xE9", "caf\u00e9"},
        {"tscii", std::string(20, '\x82'), shri},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        // The charset comes only from the Content-Type, and the body's bytes are in that charset,
        // not in UTF-8.
        std::string body = "{\"status\":\"Y\",\"results\":\"" + c.text + "\"}";
        gateway.onService("QN_APP_CHARSET",
                          Reply::text(body, std::string("application/json; charset=") + c.charset));
        auto outcome = post("QN_APP_CHARSET", {});
        ASSERT_EQ(outcome.successes, 1) << outcome.error;
        EXPECT_EQ(outcome.answer.resultText(), c.utf8);
    }
}

TEST_F(QNRequestManagerTest, AnUnknownCharsetIsRefusedWithoutQuotingIt) {
    gateway.onService("QN_APP_CHARSET",
                      Reply::text("{\"status\":\"Y\"}", "application/json; charset=x-secret-zz9"));
    auto outcome = post("QN_APP_CHARSET", {});
    EXPECT_EQ(outcome.failures, 1);
    // The request fails, and its reason never quotes the unknown charset name.
    EXPECT_EQ(outcome.error.find("x-secret-zz9"), std::string::npos) << outcome.error;
}

TEST_F(QNRequestManagerTest, TransportFailureReachesTheFailureCallback) {
    // installSettings points the manager at an address where the connection is expected to fail,
    // so only the failure callback runs.
    installSettings("http://127.0.0.1:1");
    auto outcome = post("QN_APP_X", {});
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(QNRequestManagerTest, RequestThatCannotBeBuiltFailsLaterWithoutOperation) {
    Outcome outcome;
    // "\xFF\xFE" is not valid UTF-8, so no JSON body can be written. POSTOpenSrv returns nullptr,
    // and the failure arrives only after settle(), without an operation, and no request is sent.
    auto operation = QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_X", {{"name", std::string("\xFF\xFE")}}, onSuccess(outcome), onFailure(outcome));
    EXPECT_EQ(operation, nullptr);
    EXPECT_EQ(outcome.failures, 0);
    settle();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_FALSE(outcome.failureHadOperation);
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(QNRequestManagerTest, LogLeavesOutEverySecret) {
    gateway.onService("QN_APP_USER_REG", Reply::envelope());
    QNRequestManager::sharedManager().setAccessToken("tok-secret");
    // The capture records the log lines written while it lives.
    auto capture = foundation::Log::capture();
    const char* secrets[] = {"oauth_token", "login_pwd",     "new_pwd",    "old_psw",
                             "new_psw",     "identify_code", "verify_code"};
    nlohmann::json params = {{"phone_num", "13800000000"}};
    // Every listed key gets a value that begins with "SECRET-", so any line leaking one of them
    // shows up in the loop below.
    for (const char* key : secrets) params[key] = std::string("SECRET-") + key;
    post("QN_APP_USER_REG", params, true);
    // The parameters are logged, and the phone number is kept, but neither the masked values nor
    // the token appear in any line.
    ASSERT_TRUE(capture.contains("service : QN_APP_USER_REG, params = "));
    EXPECT_TRUE(capture.contains("13800000000"));
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.find("SECRET-"), std::string::npos) << line;
        EXPECT_EQ(line.find("tok-secret"), std::string::npos) << line;
    }
    // The secrets did travel.
    auto sent = gateway.lastRequest("QN_APP_USER_REG");
    EXPECT_EQ(sent->json["login_pwd"], "SECRET-login_pwd");
}

// A token the gateway gave with a control character or a byte past ASCII in it (é, U+0085)
// never goes out: the request fails as one that could not be made, naming the header, and
// neither the error nor the log holds the token.
TEST_F(QNRequestManagerTest, ATokenThatCannotBeAHeaderFailsTheRequestNamingOnlyTheHeader) {
    gateway.onService("QN_APP_USER_INFO", Reply::envelope());
    // Tab, BEL and DEL are control bytes; the last two tokens hold two-byte UTF-8 sequences. Each
    // token must fail the request with kind Other.
    for (const std::string token : {"tok-secret\x07", "tok\tsecret", "tok-secret\x7F",
                                    "tok-secret\xC3\xA9", "tok-secret\xC2\x85"}) {
        SCOPED_TRACE(::testing::PrintToString(token));
        QNRequestManager::sharedManager().setAccessToken(token);
        Outcome outcome;
        foundation::Error error;
        auto capture = foundation::Log::capture();
        QNRequestManager::sharedManager().POSTAuthSrv(
            "QN_APP_USER_INFO", {}, onSuccess(outcome),
            [&](const RequestOperation*, const foundation::Error& failure) {
                ++outcome.failures;
                error = failure;
            });
        settle();
        ASSERT_EQ(outcome.failures, 1);
        EXPECT_EQ(error.kind, foundation::ErrorKind::Other);
        EXPECT_NE(error.reason.find("\"oauth_token\" holds a byte that is not visible ASCII"),
                  std::string::npos)
            << error.reason;
        for (const auto& line : capture.lines()) {
            // Every token contains "secret", so no captured line may hold any part of it.
            EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        }
    }
    // None of the five tokens leads to a request.
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(QNRequestManagerTest, APictureSentAsTextIsLoggedAsItsLength) {
    gateway.onService("QN_APP_USERINFO_ICON", Reply::envelope());
    auto capture = foundation::Log::capture();
    std::string picture(70000, 'A');
    post("QN_APP_USERINFO_ICON", {{"img_binary", picture}, {"user_id", 10001}}, true);
    // A 70000-character value is logged as its length, and every log line stays under 1000
    // characters, while the request itself still sends the full text.
    EXPECT_TRUE(capture.contains("\"img_binary\":\"(70000 characters)\""));
    EXPECT_TRUE(capture.contains("\"user_id\":10001"));
    for (const auto& line : capture.lines()) EXPECT_LT(line.size(), 1000u);
    EXPECT_EQ(gateway.lastRequest("QN_APP_USERINFO_ICON")->json["img_binary"], picture);
}

TEST_F(QNRequestManagerTest, RequestsMayStartFromABackgroundThread) {
    gateway.onService("QN_APP_BG", Reply::envelope("ok"));
    Outcome outcome;
    // The request starts on a worker thread that is joined before settle(), yet the success
    // callback is still delivered.
    std::thread worker([&] {
        QNRequestManager::sharedManager().POSTAuthSrv("QN_APP_BG", {}, onSuccess(outcome),
                                                      onFailure(outcome));
    });
    worker.join();
    settle();
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(QNRequestManagerTest, LoginGetCarriesTheClientCredentialsAndParameters) {
    gateway.onScope("getCode", Reply::json({{"code", "c1"}}));
    Outcome outcome;
    QNRequestManager::sharedManager().GETLoginWithParameters(
        {{"method", "getCode"}, {"client_id", "override"}}, onSuccess(outcome), onFailure(outcome));
    settle();
    ASSERT_EQ(outcome.successes, 1) << outcome.error;
    auto request = gateway.lastRequestTo(testsupport::FakeGateway::kScopeRoute);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryValue("client_id").value_or(""), "override");
    EXPECT_EQ(request->queryValue("client_secret"), AppSettings::current()->oauthClientSecret());
}

TEST(QueryStringBuilderTest, EscapesKeysAndValuesInTheirOwnOrder) {
    using QueryStringBuilder::queryString;
    // An empty object gives no query string at all.
    EXPECT_FALSE(queryString(nlohmann::ordered_json::object()));
    nlohmann::ordered_json one;
    one["a b"] = "x&y=z";
    EXPECT_EQ(queryString(one).value(), "?a%20b=x%26y%3Dz");
    nlohmann::ordered_json several;
    several["z"] = "1";
    several["a"] = "http%3A%2F%2Fhost";
    several["flag"] = nullptr;
    several["chars"] = "!*'();:@&=+$,/?%#[]\" ";
    // Keys keep their insertion order, and a null value becomes a bare key. Every reserved
    // character is percent-escaped, including a '%' that is already there, so "%3A" becomes
    // "%253A".
    EXPECT_EQ(queryString(several).value(),
              "?z=1&a=http%253A%252F%252Fhost&flag"
              "&chars=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%22%20");
    EXPECT_EQ(QueryStringBuilder::queryStringWithoutQuestionMark(one).value(), "a%20b=x%26y%3Dz");
}

TEST(NSNullTest, MissingAndNullAreBothNone) {
    nlohmann::json answer = {{"a", 1}, {"n", nullptr}, {"s", "t"}};
    // A missing key and a null value both give nullptr, and so does any lookup in an array.
    EXPECT_EQ(NSNull::getObjectForKey(answer, "missing"), nullptr);
    EXPECT_EQ(NSNull::getObjectForKey(answer, "n"), nullptr);
    ASSERT_NE(NSNull::getObjectForKey(answer, "s"), nullptr);
    EXPECT_EQ(*NSNull::getObjectForKey(answer, "s"), "t");
    EXPECT_EQ(NSNull::getObjectForKey(nlohmann::json::array(), "a"), nullptr);
}
