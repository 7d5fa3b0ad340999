/*
 * Tests the two-step login, the token checks on the service routes, and what the log may carry.
 * The login step asks for a code with getCode, then trades that code, the account and the
 * password's SHA-1 digest in Base64 for an access token with getAccessToken, and the token then
 * serves member services on the OAuth route. codeParams and tokenParams build parameter sets that
 * pass every check, and the refusal cases change one key at a time so each error code is tied to
 * that key. freshCode fetches a new code for each attempt that needs one, because any attempt
 * spends the code it uses.
 */
#include "Crypto.h"
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class LoginExchangeTest : public GatewayTest {
protected:
    // The redirect address must match the registered one, either as written here or escaped once,
    // as RedirectAddressMayArriveEscapedOnce shows.
    json codeParams() const {
        return {{"client_id", kClientId},
                {"client_secret", kClientSecret},
                {"method", "getCode"},
                {"redirect_uri", "http://127.0.0.1:8080/oauth/callback"}};
    }
    // value("code", "") gives an empty string when the answer has no code, so a refused getCode
    // shows up as a failed comparison and not as a JSON exception.
    std::string freshCode() { return loginStep(codeParams()).value("code", ""); }
    // The password travels only as sha1Base64 of itself; the defaults are the demo member, whose
    // stored digest DigestOfTheDemoPasswordIsTheStoredOne pins.
    json tokenParams(const std::string& code, const std::string& account = "13800000000",
                     const std::string& password = "demo1234") const {
        return {{"client_id", kClientId},
                {"client_secret", kClientSecret},
                {"method", "getAccessToken"},
                {"scope", "all"},
                {"code", code},
                {"password", crypto::sha1Base64(password)},
                {"account", account}};
    }
};

TEST_F(LoginExchangeTest, CodeThenTokenThenUserInfoOnTheOAuthRoute) {
    std::string code = freshCode();
    // A code is 32 characters and an access token 64, so the lengths catch a truncated or padded
    // value.
    EXPECT_EQ(code.size(), 32u);

    json token = loginStep(tokenParams(code));
    ASSERT_EQ(token["status"], "Y");
    std::string accessToken = token["results"]["access_token"];
    EXPECT_EQ(accessToken.size(), 64u);

    // The token goes with the call and not in the parameters, and the same service answers 1001
    // without it, as TokenCheckTest shows.
    json info = oauth("QN_APP_USER_INFO", json::object(), accessToken);
    ASSERT_EQ(info["status"], "Y");
    const json& record = info["results"];
    EXPECT_EQ(record["user_id"], 10001);
    EXPECT_EQ(record["account"], "13800000000");
    EXPECT_EQ(record["phone"], "13800000000");
    EXPECT_EQ(record["company_name"], "北京星河互动科技有限公司");
    for (const char* key :
         {"user_name", "email", "identity_card_type", "identity_card_number", "personal_img"}) {
        EXPECT_TRUE(record[key].is_string()) << key;
    }
}

TEST_F(LoginExchangeTest, DigestOfTheDemoPasswordIsTheStoredOne) {
    EXPECT_EQ(crypto::sha1Base64("demo1234"), "bqfM3PZClTokZy0QsNMs71duAyk=");
    // A SHA-1 digest is 20 bytes, and Base64 turns each 3 bytes into 4 characters with padding, so
    // 7 groups give 28 characters even for the empty password.
    EXPECT_EQ(crypto::sha1Base64("").size(), 28u);
}

TEST_F(LoginExchangeTest, CodesAndTokensAreFreshEachTime) {
    EXPECT_NE(freshCode(), freshCode());
    EXPECT_NE(signIn(), signIn());
}

TEST_F(LoginExchangeTest, RedirectAddressMayArriveEscapedOnce) {
    json params = codeParams();
    // Escaped once, ':' becomes %3A and '/' becomes %2F; the server must decode that once and
    // still find the registered address.
    params["redirect_uri"] = "http%3A%2F%2F127.0.0.1%3A8080%2Foauth%2Fcallback";
    EXPECT_TRUE(loginStep(params).contains("code"));
}

TEST_F(LoginExchangeTest, GetCodeRefusals) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        const char* errorCode;
    };
    // Both client credentials answer 1002 like a wrong password, a wrong redirect address answers
    // 1005, and an unknown method answers 9001.
    const Case cases[] = {
        {"wrong client id", "client_id", "10000002", "1002"},
        {"wrong client secret", "client_secret", "ffffffffffffffffffffffffffffffff", "1002"},
        {"wrong redirect address", "redirect_uri", "http://elsewhere.example/cb", "1005"},
        {"unknown method", "method", "getSomething", "9001"},
    };
    for (const Case& c : cases) {
        json params = codeParams();
        params[c.key] = c.value;
        json answer = loginStep(params);
        EXPECT_FALSE(answer.contains("code")) << c.name;
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
}

TEST_F(LoginExchangeTest, GetAccessTokenRefusals) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* errorCode;
    };
    const Case cases[] = {
        {"wrong password", [](json& p) { p["password"] = crypto::sha1Base64("demo12345"); },
         "1002"},
        {"unknown account", [](json& p) { p["account"] = "13811112222"; }, "1002"},
        {"empty account and password",
         [](json& p) {
             p["account"] = "";
             p["password"] = crypto::sha1Base64("");
         },
         "1002"},
        {"unknown code", [](json& p) { p["code"] = "00000000000000000000000000000000"; }, "1001"},
        {"missing code", [](json& p) { p.erase("code"); }, "1005"},
        {"scope other than all", [](json& p) { p["scope"] = "read"; }, "1005"},
        {"wrong client secret", [](json& p) { p["client_secret"] = "nope"; }, "1002"},
    };
    for (const Case& c : cases) {
        // Each case takes its own fresh code, so a 1001 can come only from the case's own change
        // and never from a code an earlier case spent.
        json params = tokenParams(freshCode());
        c.change(params);
        json answer = loginStep(params);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
        // A refusal carries no partial result: results is null, never an empty object.
        EXPECT_TRUE(answer["results"].is_null()) << c.name;
    }
}

TEST_F(LoginExchangeTest, ACodeIsSpentByAnyAttempt) {
    std::string code = freshCode();
    // The wrong password spends the code, so the same code then answers 1001 even with the right
    // password, and a code that succeeded can't be used again.
    EXPECT_EQ(loginStep(tokenParams(code, "13800000000", "wrong999"))["errorCode"], "1002");
    EXPECT_EQ(loginStep(tokenParams(code))["errorCode"], "1001");

    std::string second = freshCode();
    EXPECT_EQ(loginStep(tokenParams(second))["status"], "Y");
    EXPECT_EQ(loginStep(tokenParams(second))["errorCode"], "1001");
}

TEST_F(LoginExchangeTest, ACodeExpires) {
    std::string code = freshCode();
    setLocalTime(2026, 3, 10, 14, 46);  // the shipped settings give a code five minutes
    EXPECT_EQ(loginStep(tokenParams(code))["errorCode"], "1001");
}

TEST_F(LoginExchangeTest, SignInByEmailAddressInAnyCase) {
    EXPECT_FALSE(signIn("Demo@Quorin.Example").empty());
}

TEST_F(LoginExchangeTest, AnUnescapedPlusInTheDigestStillSignsIn) {
    // The digest of "demo1234" holds no "+", so use a password whose digest does.
    std::string password;
    // Tries "pass0word", "pass1word" and on up to 999, and keeps the first whose digest holds a
    // '+'; the ASSERT below stops the test if none does.
    for (int i = 0; i < 1000 && password.empty(); ++i) {
        std::string candidate = "pass" + std::to_string(i) + "word";
        if (crypto::sha1Base64(candidate).find('+') != std::string::npos) password = candidate;
    }
    ASSERT_FALSE(password.empty());
    std::string phone = "13700000001";
    // Registers a member with that password, so the token step has an account whose digest
    // contains '+'.
    open("QN_APP_GET_CODE", {{"account", phone}});
    ASSERT_EQ(open("QN_APP_USER_REG", {{"phone_num", phone},
                                       {"login_pwd", crypto::sha1Base64(password)},
                                       {"identify_code", "123456"}})["status"],
              "Y");
    std::string code = freshCode();
    std::string digest = crypto::sha1Base64(password);
    std::string query = loginQuery(tokenParams(code, phone, password));
    // Leave "+" unescaped, as a careless client would; the query then decodes it as a blank.
    std::string escaped = httplib::detail::encode_query_param(digest);
    std::string careless = escaped;
    // Turns every "%2B" back into '+', so "a%2Bb%2B" becomes "a+b+"; the search restarts from the
    // front, and this ends because a '+' never forms a new "%2B".
    for (std::size_t at; (at = careless.find("%2B")) != std::string::npos;)
        careless.replace(at, 3, "+");
    query.replace(query.find(escaped), escaped.size(), careless);
    // Expects the sign-in to succeed although the query decodes each bare '+' as a blank.
    EXPECT_EQ(parse(get(query))["status"], "Y");
}

class TokenCheckTest : public GatewayTest {};

TEST_F(TokenCheckTest, OAuthRouteWithoutOrWithUnknownTokenAnswers1001) {
    // An empty token and one of the right length, 64 characters, that was never issued are refused
    // alike.
    for (const std::string& token : {std::string(), std::string(64, 'a')}) {
        json answer = oauth("QN_APP_USER_INFO", json::object(), token);
        EXPECT_EQ(answer["status"], "N");
        EXPECT_EQ(answer["errorCode"], "1001");
    }
}

TEST_F(TokenCheckTest, MemberServicesOnTheOpenRouteAnswer1001) {
    std::string token = signIn();
    // On the open route a member service answers 1001 even with a valid token in the oauth_token
    // header.
    json answer =
        parse(post(kOpenRoute, request("QN_APP_USER_INFO").dump(), {{"oauth_token", token}}));
    EXPECT_EQ(answer["errorCode"], "1001");
}

TEST_F(TokenCheckTest, BodyTokenMustAgreeWithTheHeader) {
    std::string token = signIn();
    std::string other = signIn("13900000002");
    json params = {
        {"member_id", "10001"}, {"suggest_content", "灯太暗"}, {"time", "2026-03-10 14:40:00"}};

    // A token in the body must be the very token of the header: another member's token or a number
    // answers 1001, and only the same string is served.
    params["oauth_token"] = other;
    EXPECT_EQ(oauth("QN_APP_SUGGEST", params, token)["errorCode"], "1001");
    params["oauth_token"] = 12345;
    EXPECT_EQ(oauth("QN_APP_SUGGEST", params, token)["errorCode"], "1001");
    params["oauth_token"] = token;
    EXPECT_EQ(oauth("QN_APP_SUGGEST", params, token)["status"], "Y");
}

TEST_F(TokenCheckTest, OpenServicesAlsoServeOnTheOAuthRouteWithAToken) {
    std::string token = signIn();
    EXPECT_EQ(oauth("QN_APP_ABOUT_QN", json::object(), token)["status"], "Y");
    // On the OAuth route an open service still needs a token.
    EXPECT_EQ(oauth("QN_APP_ABOUT_QN", json::object(), "")["errorCode"], "1001");
}

TEST_F(TokenCheckTest, AMemberKeepsTwentySessionsAtMost) {
    std::string first = signIn();
    std::vector<std::string> later;
    // Twenty-one sign-ins of one member drop the first session only; the twenty later ones serve,
    // and another member's session stays untouched.
    for (int i = 0; i < 20; ++i) later.push_back(signIn());
    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), first)["errorCode"], "1001");
    for (const std::string& token : later) {
        EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), token)["status"], "Y");
    }
    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), signIn("13900000002"))["status"], "Y");
}

TEST_F(TokenCheckTest, LogNeverCarriesTokensDigestsCodesOrSecrets) {
    std::string token = signIn();
    oauth("QN_APP_USER_INFO", json::object(), token);
    open("QN_APP_GET_CODE", {{"account", "13700000009"}});
    open("QN_APP_USER_REG", {{"phone_num", "13700000009"},
                             {"login_pwd", crypto::sha1Base64("abc12345")},
                             {"identify_code", "123456"}});
    stopServer();  // a line is written just after its answer; stopping waits for the last
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        // Each line is checked against the token, both password digests, the verification code and
        // the client secret.
        for (const std::string& secret :
             {token, crypto::sha1Base64("demo1234"), crypto::sha1Base64("abc12345"),
              std::string("123456"), std::string(kClientSecret)}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        // A '?' would show a query in the line, and the login query carries the password digest
        // and the code.
        EXPECT_EQ(line.find('?'), std::string::npos) << "no query in " << line;
    }
}

}  // namespace
}  // namespace gateway::testing
