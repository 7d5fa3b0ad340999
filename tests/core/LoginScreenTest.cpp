/*
 * Drives the login screen through ScreenFixture's driver against a scripted FakeGateway. The
 * sign-in has three steps: a GET on the scope route for a code, a second scope request that trades
 * the code, the account and a password digest for an access token, and then the member record from
 * QN_APP_USER_INFO on the oauth route, sent with the token as the oauth_token header. On success
 * the token is held by QNRequestManager, the record by QNLoginStatus, and the asking screen is
 * shown again. The failure tests check that the member stays signed out, sees the right alert and
 * gets the overlay removed. The rest covers leaving mid-exchange, localized texts, keyboard and
 * password fields, and keeping sign-in secrets and answers out of the log.
 */
#include <fstream>
#include <functional>

#include "ScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Log.h"
#include "ui/ProgressHUD.h"

using testsupport::Reply;

namespace {

// The record the user-info service returns; a successful sign-in must leave QNLoginStatus holding
// exactly this object.
const nlohmann::json kRecord = {{"user_id", "U-1"},
                                {"account", "member@example.com"},
                                {"phone", "13800138000"},
                                {"user_name", "Li"},
                                {"email", "member@example.com"}};
// Distinct values, so that tests can find them in recorded requests and prove they never reach the
// log.
constexpr const char* kCode = "C0DE-4711";
constexpr const char* kToken = "T0KEN-93c1e";
// base64 of SHA-1 over "abc12345".
constexpr const char* kPasswordDigest = "cBm6d8BVFti5cSqIJWHX4ncYwz8=";
// base64 of SHA-1 over nothing.
constexpr const char* kEmptyDigest = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";

}  // namespace

class LoginScreenTest : public ScreenFixture {
protected:
    // The code step answers bare JSON, while the token and record steps answer envelopes. Tests
    // that vary one step script it again after this call, and that later script replaces this one
    // for the same scope or service.
    void scriptSignIn() {
        gateway.onScope("getCode", Reply::json({{"code", kCode}}));
        gateway.onScope("getAccessToken", Reply::envelope({{"access_token", kToken}}));
        gateway.onService("QN_APP_USER_INFO", Reply::envelope(kRecord));
    }

    // A screen that asked for a sign-in, and the login screen over it.
    std::shared_ptr<QNLoginViewController> openLogin() {
        // A plain screen stands in for the one that asked for a sign-in, so the stack is root,
        // gate, login, and a success must leave gate on top.
        gate = push(std::make_shared<ui::ViewController>());
        return push(std::make_shared<QNLoginViewController>());
    }

    void typeCredentials(const std::string& account, const std::string& password) {
        ASSERT_TRUE(driver->type("textfieldUser", account).ok());
        ASSERT_TRUE(driver->type("textfieldPassword", password).ok());
    }

    static bool overlayShown(QNLoginViewController& screen) {
        // The overlay counts as shown while any ProgressHUD is attached to the screen's view.
        return !ui::ProgressHUD::allFor(*screen.view()).empty();
    }

    // Both scope steps share one route and differ only in the method query value. This returns the
    // first recorded request with that value, or none if the step was never sent.
    std::optional<testsupport::RecordedRequest> scopeRequest(const std::string& method) {
        for (const auto& request : gateway.requests()) {
            if (request.path == testsupport::FakeGateway::kScopeRoute &&
                request.queryValue("method") == method) {
                return request;
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<ui::ViewController> gate;
};

TEST_F(LoginScreenTest, SuccessfulSignInHoldsTokenAndRecordAndReturnsToTheAskingScreen) {
    scriptSignIn();
    auto screen = openLogin();
    typeCredentials("member@example.com", "abc12345");
    ASSERT_TRUE(driver->tap("buttonLogin").ok());
    // The overlay is checked before settle, while the exchange is still pending; settle lets the
    // scripted answers run to completion.
    EXPECT_TRUE(overlayShown(*screen)) << "the overlay covers the screen while the exchange runs";
    settle();

    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_EQ(topScreen(), gate);
    EXPECT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfo(), kRecord);
    EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), kToken);
    EXPECT_EQ(alert(), std::nullopt);

    auto code = scopeRequest("getCode");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->method, "GET");
    EXPECT_EQ(code->queryValue("client_id"), AppSettings::current()->oauthClientId());
    EXPECT_EQ(code->queryValue("client_secret"), AppSettings::current()->oauthClientSecret());
    EXPECT_NE(code->rawQuery.find("redirect_uri=http%253A%252F%252F"), std::string::npos)
        << "the stored, already escaped address is escaped once more: " << code->rawQuery;

    auto token = scopeRequest("getAccessToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->queryValue("code"), kCode);
    EXPECT_EQ(token->queryValue("scope"), "all");
    EXPECT_EQ(token->queryValue("account"), "member@example.com");
    // The password leaves the device only as its digest, never as typed.
    EXPECT_EQ(token->queryValue("password"), kPasswordDigest);
    EXPECT_EQ(token->queryValue("client_secret"), AppSettings::current()->oauthClientSecret());

    auto userInfo = gateway.lastRequest("QN_APP_USER_INFO");
    ASSERT_TRUE(userInfo);
    EXPECT_EQ(userInfo->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(userInfo->header("oauth_token"), kToken);

    // The next request on the oauth route carries the token too.
    QNLoginStatus::sharedInstance().updateUserInfoUpdateSuccessBlock(nullptr);
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_USER_INFO").size(), 2u);
    EXPECT_EQ(gateway.lastRequest("QN_APP_USER_INFO")->header("oauth_token"), kToken);
}

TEST_F(LoginScreenTest, NextScreenIsPushedOnTheSameStackAfterASignIn) {
    scriptSignIn();
    auto screen = openLogin();
    auto next = std::make_shared<ui::ViewController>();
    // After a sign-in, the login screen is replaced by nextViewController on the same stack, and
    // gate stays beneath it.
    screen->nextViewController = next;
    tapNamed("buttonLogin");
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, gate, next}));
}

TEST_F(LoginScreenTest, FailedExchangeLeavesTheMemberOnTheLoginScreen) {
    struct Case {
        const char* name;
        Reply codeReply;
        std::optional<Reply> tokenReply;  // none: no token request may be made
        std::vector<std::string> alerts;
    };
    // Without a usable code, no token request is sent and no alert appears. A refused token
    // envelope shows its code's sentence, or the code itself when no sentence exists (77). A token
    // envelope without a usable access_token object fails silently.
    const Case cases[] = {
        {"answer without code", Reply::json({{"state", "x"}}), std::nullopt, {}},
        {"code is null", Reply::json({{"code", nullptr}}), std::nullopt, {}},
        {"bare number", Reply::json(4711), std::nullopt, {}},
        {"not JSON", Reply::text("<html>busy</html>", "text/html", 503), std::nullopt, {}},
        {"failed envelope",
         Reply::json({{"code", kCode}}),
         Reply::failure("1002"),
         {"账号或密码错误"}},
        {"failed envelope, unknown code",
         Reply::json({{"code", kCode}}),
         Reply::failure(77),
         {"77"}},
        {"no access_token", Reply::json({{"code", kCode}}), Reply::envelope({{"uid", 1}}), {}},
        {"null access_token",
         Reply::json({{"code", kCode}}),
         Reply::envelope({{"access_token", nullptr}}),
         {}},
        {"results not an object", Reply::json({{"code", kCode}}), Reply::envelope("token"), {}},
        // An answer that is no envelope fails the status test like one without a code, and the
        // alert says the operation could not be completed.
        {"token answer not JSON",
         Reply::json({{"code", kCode}}),
         Reply::malformed(),
         {"操作无法完成"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts and recorded requests are cleared, so each case's request checks see only its
        // own traffic.
        gateway.clearScripts();
        gateway.clearRequests();
        gateway.onScope("getCode", c.codeReply);
        // A token request the case does not expect still gets an answer that would sign in.
        gateway.onScope("getAccessToken",
                        c.tokenReply.value_or(Reply::envelope({{"access_token", kToken}})));
        gateway.onService("QN_APP_USER_INFO", Reply::envelope(kRecord));
        auto screen = push(std::make_shared<QNLoginViewController>());
        typeCredentials("member@example.com", "abc12345");
        ASSERT_TRUE(driver->tap("buttonLogin").ok());
        EXPECT_EQ(drainAlerts(), c.alerts);

        EXPECT_EQ(topScreen(), screen);
        EXPECT_FALSE(overlayShown(*screen));
        EXPECT_EQ(scopeRequest("getAccessToken").has_value(), c.tokenReply.has_value());
        EXPECT_TRUE(gateway.requestsFor("QN_APP_USER_INFO").empty());
        // No failure at the code or token step may leave a token held.
        EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), std::nullopt);
        EXPECT_FALSE(QNLoginStatus::sharedInstance().isLoggedIn());
        // Popping without animation and settling returns the stack to root before the next case
        // pushes again.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(LoginScreenTest, FailedRecordFetchKeepsTheTokenButNotTheSignIn) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    // Once the token arrives, a bad record keeps it held but leaves the member signed out. Null or
    // list results, or a non-JSON 502, give the failed-fetch sentence. A refusal with 1001 gives
    // its own sentence, and an empty body the general one.
    const Case cases[] = {
        {"results null", Reply::envelope(nullptr), {"获取用户信息失败，请重新登录"}},
        {"results a list",
         Reply::envelope(nlohmann::json::array({kRecord})),
         {"获取用户信息失败，请重新登录"}},
        {"failed envelope", Reply::failure("1001"), {"您尚未登录或登录已过期，请重新登录"}},
        {"transport failure",
         Reply::text("<h1>down</h1>", "text/html", 502),
         {"获取用户信息失败，请重新登录"}},
        {"empty body", Reply::empty(), {"操作无法完成"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts signed out. The token is scripted again by scriptSignIn, so the case
        // still expects kToken afterwards.
        QNLoginStatus::sharedInstance().logout();
        scriptSignIn();
        gateway.onService("QN_APP_USER_INFO", c.reply);
        auto screen = push(std::make_shared<QNLoginViewController>());
        ASSERT_TRUE(driver->tap("buttonLogin").ok());
        EXPECT_EQ(drainAlerts(), c.alerts);

        EXPECT_EQ(topScreen(), screen);
        EXPECT_FALSE(overlayShown(*screen));
        EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), kToken);
        EXPECT_EQ(QNLoginStatus::sharedInstance().userInfo(), std::nullopt);
        EXPECT_FALSE(QNLoginStatus::sharedInstance().isLoggedIn());
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(LoginScreenTest, EmptyFieldsStillRunTheExchange) {
    scriptSignIn();
    openLogin();
    tapNamed("buttonLogin");
    auto token = scopeRequest("getAccessToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->queryValue("account"), "");
    // Empty fields are sent as an empty account and the digest of an empty password, and the
    // scripted gateway still signs in.
    EXPECT_EQ(token->queryValue("password"), kEmptyDigest);
    EXPECT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());
}

TEST_F(LoginScreenTest, LeavingMidExchangeKeepsTheSignInAndPopsNothing) {
    scriptSignIn();
    // Only a weak reference is kept, so the test can tell whether anything besides the stack held
    // the screen.
    std::weak_ptr<QNLoginViewController> screen = openLogin();
    typeCredentials("member@example.com", "abc12345");
    ASSERT_TRUE(driver->tap("buttonLogin").ok());
    // The back button (without its slide): the overlay covers the screen, not the bar.
    navigation->popViewController(false);
    EXPECT_TRUE(screen.expired()) << "nothing but the stack held the login screen";
    settle();

    // The pending completion must not pop gate after its login screen is already gone.
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, gate}));
    EXPECT_EQ(alert(), std::nullopt);
    EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), kToken);
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfo(), kRecord);
    EXPECT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn())
        << "a sign-in that succeeded stands without the screen that started it";
}

TEST_F(LoginScreenTest, LeavingBeforeAFailureKeepsWhatTheExchangeGotAndStillTells) {
    struct Case {
        const char* name;
        Reply tokenReply;
        Reply userInfoReply;
        std::optional<std::string> token;  // what stays held
        const char* told;
    };
    // token is what each failure leaves held. A refused token leaves none, and any failure after
    // the token arrives keeps it.
    const Case cases[] = {
        {"refused token", Reply::failure("1002"), Reply::envelope(kRecord), std::nullopt,
         "账号或密码错误"},
        {"record unreachable", Reply::envelope({{"access_token", kToken}}),
         Reply::text("<h1>down</h1>", "text/html", 502), kToken, "获取用户信息失败，请重新登录"},
        {"record refused", Reply::envelope({{"access_token", kToken}}), Reply::failure("1001"),
         kToken, "您尚未登录或登录已过期，请重新登录"},
        {"no record", Reply::envelope({{"access_token", kToken}}), Reply::envelope(nullptr), kToken,
         "获取用户信息失败，请重新登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QNLoginStatus::sharedInstance().logout();
        gateway.onScope("getCode", Reply::json({{"code", kCode}}));
        gateway.onScope("getAccessToken", c.tokenReply);
        gateway.onService("QN_APP_USER_INFO", c.userInfoReply);
        openLogin();
        ASSERT_TRUE(driver->tap("buttonLogin").ok());
        navigation->popViewController(false);
        settle();
        EXPECT_EQ(topScreen(), gate);
        // The alert still appears after the screen that started the exchange is gone.
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{c.told})
            << "the member hears of the sign-in they asked for";
        EXPECT_EQ(topScreen(), gate);
        EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), c.token);
        EXPECT_FALSE(QNLoginStatus::sharedInstance().isLoggedIn());
        // Popping to root also removes gate, so the next case's openLogin builds the stack afresh.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(LoginScreenTest, TheOverlayTakesTheKeysOfTheFields) {
    scriptSignIn();
    auto screen = openLogin();
    ASSERT_TRUE(driver->type("textfieldUser", "member@example.com").ok());
    ASSERT_TRUE(driver->tap("buttonLogin").ok());
    ASSERT_TRUE(overlayShown(*screen));
    // While the overlay is shown, no field holds the keyboard and neither field accepts taps or
    // typing. The typed account survives, and the password stays empty.
    EXPECT_FALSE(driver->typeKeys("x").ok()) << "no field keeps the keyboard under the overlay";
    EXPECT_FALSE(driver->tap("textfieldPassword").ok()) << "the overlay covers the fields";
    EXPECT_FALSE(driver->type("textfieldPassword", "abc").ok());
    EXPECT_EQ(screen->textfieldUser->text(), "member@example.com");
    EXPECT_EQ(screen->textfieldPassword->text(), "");
    settle();
    EXPECT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());
}

TEST_F(LoginScreenTest, SignInFinishingUnderAnotherScreenDoesNotPopThatScreen) {
    scriptSignIn();
    auto screen = openLogin();
    ASSERT_TRUE(driver->tap("buttonLogin").ok());
    auto above = std::make_shared<ui::ViewController>();
    // Another screen pushed on top during the exchange stays put, and the login screen below it
    // stays on the stack as well; only its overlay goes away.
    navigation->pushViewController(above, false);
    settle();

    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, gate, screen, above}));
    EXPECT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());
    EXPECT_FALSE(overlayShown(*screen));
}

TEST_F(LoginScreenTest, SignInLogCarriesNoSecret) {
    scriptSignIn();
    openLogin();
    typeCredentials("member@example.com", "abc12345");
    auto log = foundation::Log::capture();
    tapNamed("buttonLogin");
    ASSERT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());

    // The success line proves the capture covered the whole exchange, so the absence checks below
    // mean something.
    EXPECT_TRUE(log.contains("!!! Login success !!!"));
    // Each entry must be absent from every captured line, including the client secret, the code,
    // the token, the digest and the typed password. The route fragment checks that no full request
    // address with its query is logged.
    const std::string secrets[] = {AppSettings::current()->oauthClientSecret(),
                                   kCode,
                                   kToken,
                                   kPasswordDigest,
                                   "abc12345",
                                   "archOauthScope.do?"};
    for (const auto& line : log.lines()) {
        for (const auto& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
        }
    }
}

TEST_F(LoginScreenTest, TextsFollowTheLanguageOnEveryAppearance) {
    auto screen = openLogin();
    // texts[0] serves as both the screen title and the login button title.
    auto expectTexts = [&](const std::vector<std::string>& texts) {
        EXPECT_EQ(screen->title(), texts[0]);
        EXPECT_EQ(screen->textfieldPassword->placeholder(), texts[1]);
        EXPECT_EQ(screen->textfieldUser->placeholder(), texts[2]);
        EXPECT_EQ(screen->buttonRegister->currentTitle(), texts[3]);
        EXPECT_EQ(screen->buttonForgetPassword->currentTitle(), texts[4]);
        EXPECT_EQ(screen->buttonLogin->currentTitle(), texts[0]);
        EXPECT_EQ(screen->labelOtherAccounts->text(), texts[5]);
    };
    expectTexts({"登录", "请输入密码", "邮箱/手机号", "快速注册", "忘记密码", "使用其他账号登录"});
    EXPECT_EQ(screen->buttonLogin->cornerRadius(), 5);
    EXPECT_TRUE(screen->buttonLogin->clipsToBounds());

    tapNamed("buttonRegister");
    EXPECT_TRUE(driver->topScreenAs<QNRegisterViewController>());
    // The language changes while the register screen covers the login screen. Going back must
    // refresh the login texts when the screen reappears, not only when it is built.
    Language::setLanguage(Language::kEnglish);
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    EXPECT_EQ(topScreen(), screen);
    expectTexts({"Log in", "Password", "E-mail or phone", "Sign up", "Forgot password",
                 "Log in with other accounts"});

    tapNamed("buttonForgetPassword");
    EXPECT_TRUE(driver->topScreenAs<QNResetPasswordViewController>());
}

TEST_F(LoginScreenTest, FallbacksWhenTheTableLacksTheTexts) {
    auto folder = dataDir / "resources" / "zh.lproj";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localizable.strings") << "\"other\" = \"x\";\n";
    foundation::Bundle::main().setResourcesDirectory(dataDir / "resources");
    Language::setLanguage(Language::kChinese);
    // The sparse table stays current; the layout comes from the real resources.
    foundation::Bundle::main().setResourcesDirectory(QUORIN_SOURCE_RESOURCES);
    auto screen = push(std::make_shared<QNLoginViewController>());
    // The sparse table has none of these keys, so each text falls back to the screen's built-in
    // lower-case English wording.
    EXPECT_EQ(screen->title(), "login");
    EXPECT_EQ(screen->textfieldPassword->placeholder(), "password");
    EXPECT_EQ(screen->textfieldUser->placeholder(), "email/phone");
    EXPECT_EQ(screen->buttonRegister->currentTitle(), "sign up");
    EXPECT_EQ(screen->buttonForgetPassword->currentTitle(), "forget password");
    EXPECT_EQ(screen->labelOtherAccounts->text(), "login with other accounts");
}

TEST_F(LoginScreenTest, ReturnKeyOnlyHidesTheKeyboard) {
    scriptSignIn();
    auto screen = openLogin();
    // The account field takes the keyboard as soon as the screen appears.
    EXPECT_TRUE(screen->textfieldUser->isFirstResponder()) << "the account field starts with it";
    for (const char* field : {"textfieldUser", "textfieldPassword"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(driver->type(field, "abc").ok());
        // Return resigns the field in both cases without moving focus or starting a sign-in, as
        // the request count below confirms.
        ASSERT_TRUE(driver->pressReturn().ok());
        EXPECT_EQ(ui::FirstResponder::current(), nullptr);
    }
    settle();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(LoginScreenTest, EveryPasswordFieldHidesItsText) {
    auto login = push(std::make_shared<QNLoginViewController>());
    auto registration = push(std::make_shared<QNRegisterViewController>());
    auto reset = push(std::make_shared<QNResetPasswordViewController>());
    // The four password fields across the login, registration and reset screens, each paired with
    // a name for failure messages.
    const std::pair<const char*, std::shared_ptr<ui::TextField>> fields[] = {
        {"login password", login->textfieldPassword},
        {"registration password", registration->textfieldPassword},
        {"reset password", reset->textfieldPassword},
        {"reset confirmation", reset->textfieldPasswordConfirm},
    };
    for (const auto& [name, field] : fields) {
        EXPECT_TRUE(field->isSecureTextEntry()) << name;
        field->setText("abc12345");
        // The displayed text is masked, so the typed characters never appear in it.
        EXPECT_EQ(field->displayText().find("abc"), std::string::npos) << name;
    }
    EXPECT_FALSE(login->textfieldUser->isSecureTextEntry());
}

TEST_F(LoginScreenTest, UnreachableGatewayLogsTheErrorWithoutTheAddress) {
    auto screen = openLogin();
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    installSettings("http://127.0.0.1:1");
    typeCredentials("member@example.com", "abc12345");
    auto log = foundation::Log::capture();
    tapNamed("buttonLogin");
    // A transport failure at the code step is logged as this short line, shows no alert and
    // removes the overlay.
    EXPECT_TRUE(log.contains("ERROR : GET code."));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(AppSettings::current()->oauthClientSecret()), std::string::npos)
            << line;
        EXPECT_EQ(line.find("archOauthScope.do?"), std::string::npos) << line;
    }
    EXPECT_EQ(topScreen(), screen);
    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_EQ(alert(), std::nullopt);
    EXPECT_FALSE(QNLoginStatus::sharedInstance().isLoggedIn());
}

// The sign-in answers carry the code, the token and the member's record: whatever comes back,
// well-formed or not, no text of it reaches the log.
TEST_F(LoginScreenTest, NoTextOfASignInAnswerReachesTheLog) {
    // The marker is searched for in upper case only, so any part of an answer that reaches the log
    // is caught.
    const std::string marker = "MARKER-5ecret";
    struct Step {
        const char* name;
        std::string opening;  // the answer up to the text that holds the marker
        std::function<void(Reply)> script;
    };
    // Each opening ends inside a JSON text value, so the marker is followed by one of the endings
    // below, each of which breaks or strains the answer in a different way.
    const Step steps[] = {
        {"getCode", R"({"code":")", [this](Reply r) { gateway.onScope("getCode", r); }},
        {"getAccessToken", R"({"status":"Y","results":{"access_token":")",
         [this](Reply r) { gateway.onScope("getAccessToken", r); }},
        {"QN_APP_USER_INFO", R"({"status":"Y","results":{"user_id":"U-1","user_name":")",
         [this](Reply r) { gateway.onService("QN_APP_USER_INFO", r); }},
    };
    const std::pair<const char*, std::string> endings[] = {
        {"a raw line break", "\nmore\"}}"},
        {"cut short", ""},
        {"bytes that are not UTF-8", "\xFF\"}}"},
        {"a lone surrogate", "\\ud800\"}}"},
        {"a NUL byte", std::string(1, '\0') + "\"}}"},
        {"a number beyond a double", "\",\"n\":1e999}}"},
        {"nesting too deep", "\",\"n\":" + std::string(1000, '[') + std::string(1000, ']') + "}}"},
    };
    for (const Step& step : steps) {
        std::vector<std::pair<std::string, Reply>> replies;
        for (const auto& [name, ending] : endings) {
            replies.emplace_back(name,
                                 Reply::text(step.opening + marker + ending, "application/json"));
        }
        // Two well-formed answers carry the marker as well: as a refusal's error code, and in
        // fields of an unexpected record shape.
        replies.emplace_back("a refusal", Reply::json({{"status", "N"}, {"errorCode", marker}}));
        replies.emplace_back(
            "a record of another shape",
            Reply::json({{"status", "Y"}, {"results", {{"x", marker}}}, {"m", marker}}));
        for (const auto& [name, reply] : replies) {
            SCOPED_TRACE(std::string(step.name) + ": " + name);
            QNLoginStatus::sharedInstance().logout();
            // The token is cleared as well as the sign-in, so every case starts the exchange from
            // nothing.
            QNRequestManager::sharedManager().setAccessToken(std::nullopt);
            scriptSignIn();
            step.script(reply);
            auto log = foundation::Log::capture();
            openLogin();
            tapNamed("buttonLogin");
            // Alerts are drained and ignored; a refusal may show its code on screen, and only the
            // log is under test.
            drainAlerts();
            // requestCode in the log shows that the exchange ran inside the capture.
            EXPECT_TRUE(log.contains("requestCode"));
            for (const auto& line : log.lines())
                EXPECT_EQ(line.find("MARKER"), std::string::npos) << line;
            navigation->popToRootViewController(false);
            settle();
        }
    }
}
