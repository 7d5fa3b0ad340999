/*
 * Drives the registration and password-reset screens through ScreenFixture. open pushes the login
 * screen and then one account screen, submit fills the fields and taps the main button, and the
 * fixture's fake gateway answers each service with a scripted Reply. Tests cover the order of the
 * field checks, the verification-code countdown, how gateway answers become alerts and navigation,
 * and log lines that must never carry the code, the password or its digest. Each loop round pops
 * to the root and settles, so the next case starts from the same stack with no pending work.
 */
#include "ScreenFixture.h"
#include "core/account/AccountInputCheck.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/ResponseHelper.h"
#include "core/util/QNColor.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Log.h"

using testsupport::Reply;

namespace {

// Eleven characters, the length the phone check accepts; used wherever a case needs the phone
// check to pass.
constexpr const char* kPhone = "13800138000";
// Serves both as the password field's placeholder and as the alert for a password that breaks the
// rule.
constexpr const char* kPasswordRule = "密码为8-16位字母与数字的组合";
// base64 of SHA-1 over "abc12345".
constexpr const char* kDigest = "cBs4m4SKKxz6uGcJMQHY1axWrd0=";

// Lets one loop run the same checks on both account screens.
enum class Kind { Register, Reset };

// Maps a Kind to the service its main button calls, for arranging replies and labelling traces.
const char* serviceOf(Kind kind) {
    return kind == Kind::Register ? "QN_APP_USER_REG" : "QN_APP_PWD_RESET";
}

}  // namespace

// Adds to ScreenFixture the two steps the tests repeat: reaching an account screen and submitting
// its form.
class AccountScreensTest : public ScreenFixture {
protected:
    // The login screen with the account screen over it, as the member reaches it.
    std::shared_ptr<VerifyCodeViewController> open(Kind kind) {
        // login is replaced on each call, so it always names the login screen under the most
        // recently opened account screen.
        login = push(std::make_shared<QNLoginViewController>());
        // Both screens come back as VerifyCodeViewController; tests that need screen-specific
        // fields cast back with static_pointer_cast.
        if (kind == Kind::Register) return push(std::make_shared<QNRegisterViewController>());
        return push(std::make_shared<QNResetPasswordViewController>());
    }

    // Fills the fields (the confirmation only on the reset screen) and taps the main button.
    void submit(Kind kind, const std::string& phone, const std::string& code,
                const std::string& password, const std::string& confirmation = "") {
        // An ASSERT_TRUE inside the lambda returns only from the lambda, so a missing field fails
        // the test while the remaining fills and the tap still run.
        auto fill = [&](const char* name, const std::string& text) {
            auto field = driver->findAs<ui::TextField>(name);
            ASSERT_TRUE(field.ok()) << name;
            field.value()->setText(text);
        };
        fill("textfieldPhone", phone);
        fill("textfieldVerifyCode", code);
        fill("textfieldPassword", password);
        if (kind == Kind::Reset) fill("textfieldPasswordConfirm", confirmation);
        // The registration screen names its main button buttonRegister, the reset screen
        // buttonSubmit.
        ASSERT_TRUE(driver->tap(kind == Kind::Register ? "buttonRegister" : "buttonSubmit").ok());
    }

    // Compared with the top screen to tell whether an accepted answer popped back to login.
    std::shared_ptr<QNLoginViewController> login;
};

TEST_F(AccountScreensTest, TextsAndLookOfBothScreens) {
    auto registration = std::static_pointer_cast<QNRegisterViewController>(open(Kind::Register));
    EXPECT_EQ(registration->title(), "手机注册");
    EXPECT_EQ(registration->textfieldPhone->placeholder(), "请输入手机号码");
    EXPECT_EQ(registration->textfieldVerifyCode->placeholder(), "请输入验证码");
    EXPECT_EQ(registration->textfieldPassword->placeholder(), kPasswordRule);
    EXPECT_EQ(registration->buttonGetCode->currentTitle(), "获取验证码");
    EXPECT_EQ(registration->buttonRegister->currentTitle(), "注册");
    EXPECT_TRUE(registration->textfieldPhone->isFirstResponder());
    for (const auto& button : {registration->buttonGetCode, registration->buttonRegister}) {
        EXPECT_EQ(button->cornerRadius(), 5);
        EXPECT_EQ(button->backgroundColor(), QNColor::buttonColor());
    }
    EXPECT_TRUE(registration->buttonRegister->clipsToBounds());

    navigation->popToRootViewController(false);
    Language::setLanguage(Language::kEnglish);
    // The reset screen is created after the language switch, so its texts come from the English
    // table, while the registration texts above use the starting language.
    auto reset = std::static_pointer_cast<QNResetPasswordViewController>(open(Kind::Reset));
    EXPECT_EQ(reset->title(), "Reset password");
    EXPECT_EQ(reset->textfieldPasswordConfirm->placeholder(), "Confirm password");
    EXPECT_EQ(reset->buttonGetCode->currentTitle(), "Get code");
    EXPECT_EQ(reset->buttonSubmit->currentTitle(), "Reset password");
    EXPECT_TRUE(reset->buttonSubmit->clipsToBounds());
}

TEST_F(AccountScreensTest, PhoneCheckCountsCharacters) {
    struct Case {
        const char* phone;
        bool passes;
    };
    // The check counts characters, not bytes or digits: eleven letters or eleven Chinese
    // characters pass, while ten or twelve digits and the empty text fail.
    const Case cases[] = {
        {"13800138000", true}, {"abcdefghijk", true},   {"一二三四五六七八九十一", true},
        {"1380013800", false}, {"138001380001", false}, {"", false},
    };
    // The check is run first on its own, then through both screens. A passing phone disables the
    // button and sends QN_APP_GET_CODE with the phone as account; a failing one raises only the
    // alert.
    for (const auto& c : cases) {
        EXPECT_EQ(AccountInputCheck::isPhoneNumberLength(c.phone), c.passes) << c.phone;
    }
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.phone);
            // Cleared for each case, so a request count of zero speaks only for this case.
            gateway.clearRequests();
            gateway.onService("QN_APP_GET_CODE", Reply::envelope());
            auto screen = open(kind);
            ASSERT_TRUE(driver->type("textfieldPhone", c.phone).ok());
            tapNamed("buttonGetCode");
            if (c.passes) {
                EXPECT_EQ(drainAlerts(), std::vector<std::string>{});
                EXPECT_FALSE(screen->buttonGetCode->isEnabled());
                auto request = gateway.lastRequest("QN_APP_GET_CODE");
                ASSERT_TRUE(request);
                EXPECT_EQ(request->path, testsupport::FakeGateway::kOpenRoute);
                EXPECT_EQ(request->json["account"], c.phone);
            } else {
                EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请输入正确的手机号码"});
                EXPECT_TRUE(screen->buttonGetCode->isEnabled());
                EXPECT_EQ(gateway.requestCount(), 0u);
            }
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A gateway may echo the verification code anywhere in its answer: no text of the answer
// reaches the log, well-formed or not.
TEST_F(AccountScreensTest, NoTextOfTheCodeAnswerReachesTheLog) {
    // A distinctive text placed in each kind of answer, so any leak shows up as a substring of a
    // log line.
    const std::string marker = "MARKER-246810";
    // The text replies are broken in different ways: a raw newline inside a string, a cut-off
    // body, a byte that is not UTF-8, and a number beyond a double. The marker must stay out of
    // the log whether parsing succeeds or fails.
    const Reply replies[] = {
        Reply::envelope({{"identify_code", marker}}),
        Reply::json({{"status", "Y"}, {"msg", marker}}),
        Reply::json({{"status", "N"}, {"errorCode", marker}}),
        Reply::text(R"({"status":"Y","results":")" + marker + "\n\"}", "application/json"),
        Reply::text(R"({"status":"Y","results":")" + marker, "application/json"),
        Reply::text(R"({"status":"Y","results":")" + marker + "\xFF\"}", "application/json"),
        Reply::text(R"({"status":"Y","results":")" + marker + "\",\"n\":1e999}",
                    "application/json"),
    };
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        for (const Reply& reply : replies) {
            SCOPED_TRACE(reply.body);
            gateway.onService("QN_APP_GET_CODE", reply);
            // Capture starts before open, so lines logged while the screen loads are searched too.
            auto log = foundation::Log::capture();
            open(kind);
            ASSERT_TRUE(driver->type("textfieldPhone", kPhone).ok());
            tapNamed("buttonGetCode");
            // Requiring SERVICE_GET_CODE proves the answer was handled and logged, so an empty log
            // cannot pass the marker check.
            EXPECT_TRUE(log.contains("SERVICE_GET_CODE")) << ::testing::PrintToString(log.lines());
            for (const auto& line : log.lines())
                EXPECT_EQ(line.find("MARKER"), std::string::npos) << line;
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

TEST_F(AccountScreensTest, CountdownShows59AndEnablesTheButton58SecondsAfterThePress) {
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        SCOPED_TRACE(kind == Kind::Register ? "registration" : "reset");
        // A failed code request does not stop the countdown.
        gateway.onService("QN_APP_GET_CODE", Reply::text("<h1>down</h1>", "text/html", 500));
        auto screen = open(kind);
        auto button = screen->buttonGetCode;
        ASSERT_TRUE(driver->type("textfieldPhone", kPhone).ok());
        ASSERT_TRUE(driver->tap("buttonGetCode").ok());

        EXPECT_FALSE(button->isEnabled());
        // Right after the press the title shows 59 while leaseTime already holds 58.
        EXPECT_EQ(button->currentTitle(), "重新获取 59");
        EXPECT_EQ(screen->leaseTime(), 58);
        EXPECT_EQ(button->backgroundColor(), PrimaryButton::disabledColor());
        EXPECT_EQ(button->titleColorForState(ui::ControlState::Disabled), ui::Color::white());
        EXPECT_FALSE(driver->tap("buttonGetCode").ok()) << "a disabled button takes no tap";
        settle();

        struct Step {
            double advance;
            bool enabled;
            const char* title;
        };
        // Times add up from the press. After 1 s the title shows 58, and after 57 s it shows 2. At
        // 57.5 s it still shows 2, so ticks land only on whole seconds. At 58.5 s the button is
        // enabled with its default title, and at 68.5 s it is still enabled.
        const Step steps[] = {
            {1.0, false, "重新获取 58"}, {56.0, false, "重新获取 2"}, {0.5, false, "重新获取 2"},
            {1.0, true, "获取验证码"},   {10.0, true, "获取验证码"},
        };
        double elapsed = 0;
        for (const auto& step : steps) {
            loop().advance(step.advance);
            elapsed += step.advance;
            EXPECT_EQ(button->isEnabled(), step.enabled) << elapsed << " s after the press";
            EXPECT_EQ(button->currentTitle(), step.title) << elapsed << " s after the press";
        }
        // Once the button is enabled the timer is released and leaseTime is back at 0, so a second
        // press starts again from 59.
        EXPECT_EQ(screen->codeTimer(), nullptr);
        EXPECT_EQ(screen->leaseTime(), 0);
        EXPECT_EQ(button->backgroundColor(), QNColor::buttonColor());
        // Only the registration screen is held to restoring the 14-point system font on its code
        // button.
        if (kind == Kind::Register) {
            EXPECT_EQ(button->titleLabel()->font(), ui::Font::system(14));
        }

        // A second round starts afresh.
        ASSERT_TRUE(driver->tap("buttonGetCode").ok());
        EXPECT_EQ(button->currentTitle(), "重新获取 59");
        settle();
        // Two requests, one per press: the first got a 500 page, and that did not block the
        // second.
        EXPECT_EQ(gateway.requestsFor("QN_APP_GET_CODE").size(), 2u);
        navigation->popToRootViewController(false);
        settle();
        // Cleared so the reset round counts only its own two requests.
        gateway.clearRequests();
    }
}

TEST_F(AccountScreensTest, LeavingStopsTheCountdown) {
    gateway.onService("QN_APP_GET_CODE", Reply::envelope());
    // Going back must stop the timer without restoring the button: 70 s later it is still disabled
    // and still shows 59.
    auto screen = open(Kind::Register);
    ASSERT_TRUE(driver->type("textfieldPhone", kPhone).ok());
    ASSERT_TRUE(driver->tap("buttonGetCode").ok());
    ASSERT_TRUE(screen->codeTimer());
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    EXPECT_EQ(topScreen(), login);
    EXPECT_EQ(screen->codeTimer(), nullptr);
    loop().advance(70);
    EXPECT_FALSE(screen->buttonGetCode->isEnabled()) << "the button keeps its disabled look";
    EXPECT_EQ(screen->buttonGetCode->currentTitle(), "重新获取 59");
}

TEST_F(AccountScreensTest, ScreenGoneDuringTheCountdownStopsItsTimer) {
    gateway.onService("QN_APP_GET_CODE", Reply::envelope());
    // Never shown, so no disappearance stops the timer: the screen's end must.
    auto screen = std::make_shared<QNResetPasswordViewController>();
    // loadViewIfNeeded creates the fields without pushing the screen, so no appear or disappear
    // cycle runs.
    screen->loadViewIfNeeded();
    screen->textfieldPhone->setText(kPhone);
    screen->onGetCode();
    auto timer = screen->codeTimer();
    ASSERT_TRUE(timer && timer->isValid());
    // Dropping the test's reference ends the screen, and its timer must be invalid from then on.
    // Advancing 70 s afterwards must run without reaching the ended screen.
    screen.reset();
    EXPECT_FALSE(timer->isValid());
    loop().advance(70);
    settle();
}

TEST_F(AccountScreensTest, CodeAnswerIsLoggedOnlyAsAcceptedOrRefused) {
    // The answer echoes an identify_code; only the accepted or refused verdict may reach the log.
    gateway.onService("QN_APP_GET_CODE", Reply::envelope({{"identify_code", "654321"}}));
    open(Kind::Register);
    ASSERT_TRUE(driver->type("textfieldPhone", kPhone).ok());
    auto log = foundation::Log::capture();
    tapNamed("buttonGetCode");
    EXPECT_TRUE(log.contains("SERVICE_GET_CODE answered, accepted"));
    EXPECT_FALSE(log.contains("654321"));
}

TEST_F(AccountScreensTest, CodeButtonStartsCountdownAndRequestInEachScreensOrder) {
    struct Case {
        Kind kind;
        std::vector<std::string> order;
    };
    // The two screens order their side effects differently: registration starts the countdown
    // before it sends, reset sends first. The order is read back from the log lines in the order
    // they were written.
    const Case cases[] = {
        {Kind::Register, {"countdown", "request"}},
        {Kind::Reset, {"request", "countdown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind == Kind::Register ? "registration" : "reset");
        gateway.onService("QN_APP_GET_CODE", Reply::envelope());
        open(c.kind);
        ASSERT_TRUE(driver->type("textfieldPhone", kPhone).ok());
        auto log = foundation::Log::capture();
        ASSERT_TRUE(driver->tap("buttonGetCode").ok());
        std::vector<std::string> effects;
        for (const auto& line : log.lines()) {
            if (line == "countdown starts") effects.push_back("countdown");
            // rfind at position 0 is a prefix test, so only lines that begin with the service tag
            // count as the request.
            if (line.rfind("service : QN_APP_GET_CODE", 0) == 0) effects.push_back("request");
        }
        EXPECT_EQ(effects, c.order);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(AccountScreensTest, RegistrationChecksInOrder) {
    struct Case {
        const char* name;
        const char* phone;
        const char* code;
        const char* password;
        std::optional<std::string> message;  // none: the request is sent
    };
    // Rows fix the order of the checks. Phone length comes first, even when the other fields are
    // empty, then empty code or password, then the password rule: eight digits only, eight letters
    // only, seventeen characters and an inner blank all fail. Eleven letters pass as a phone
    // because only the length is checked.
    const Case cases[] = {
        {"short phone before empty fields", "1380013800", "", "", "请输入正确的手机号码"},
        {"long phone", "138001380001", "1234", "abc12345", "请输入正确的手机号码"},
        {"empty code", kPhone, "", "abc12345", "输入不能为空"},
        {"empty password", kPhone, "1234", "", "输入不能为空"},
        {"eight digits", kPhone, "1234", "12345678", kPasswordRule},
        {"eight letters", kPhone, "1234", "abcdefgh", kPasswordRule},
        {"seventeen characters", kPhone, "1234", "ab890128ba196d52a", kPasswordRule},
        {"a blank inside", kPhone, "1234", "abc 12345", kPasswordRule},
        {"valid", kPhone, "1234", "abc12345", std::nullopt},
        {"eleven letters as phone", "abcdefghijk", "1234", "abc12345", std::nullopt},
    };
    gateway.onService("QN_APP_USER_REG", Reply::envelope());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pure check and the screen must agree: either the same message is the only alert, or
        // there is no alert and a request goes out.
        EXPECT_EQ(AccountInputCheck::registrationProblem(c.phone, c.code, c.password), c.message);
        gateway.clearRequests();
        open(Kind::Register);
        submit(Kind::Register, c.phone, c.code, c.password);
        auto alerts = drainAlerts();
        if (c.message) {
            EXPECT_EQ(alerts, std::vector<std::string>{*c.message});
            EXPECT_EQ(gateway.requestCount(), 0u);
        } else {
            EXPECT_EQ(alerts, std::vector<std::string>{});
            auto request = gateway.lastRequest("QN_APP_USER_REG");
            ASSERT_TRUE(request);
            EXPECT_EQ(request->path, testsupport::FakeGateway::kOpenRoute);
            EXPECT_EQ(request->json["phone_num"], c.phone);
            EXPECT_EQ(request->json["identify_code"], c.code);
            // The password travels only as the fixed digest, never as the typed text.
            EXPECT_EQ(request->json["login_pwd"], kDigest);
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(AccountScreensTest, ResetChecksInOrder) {
    struct Case {
        const char* name;
        const char* phone;
        const char* code;
        const char* password;
        const char* confirmation;
        std::optional<std::string> message;
    };
    // The confirmation is compared only after the rule passes, so 12345678 against "other" gives
    // the rule message. An empty confirmation counts as a mismatch, not as an empty field.
    const Case cases[] = {
        {"short phone first", "1380013800", "", "", "x", "请输入正确的手机号码"},
        {"empty code", kPhone, "", "abc12345", "abc12345", "输入不能为空"},
        {"empty password", kPhone, "1234", "", "", "输入不能为空"},
        {"rule before comparison", kPhone, "1234", "12345678", "other", kPasswordRule},
        {"empty confirmation", kPhone, "1234", "abc12345", "", "确认密码与新密码不相同"},
        {"different confirmation", kPhone, "1234", "abc12345", "abc12346",
         "确认密码与新密码不相同"},
        {"valid", kPhone, "1234", "abc12345", "abc12345", std::nullopt},
    };
    gateway.onService("QN_APP_PWD_RESET", Reply::envelope());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountInputCheck::resetProblem(c.phone, c.code, c.password, c.confirmation),
                  c.message);
        gateway.clearRequests();
        open(Kind::Reset);
        submit(Kind::Reset, c.phone, c.code, c.password, c.confirmation);
        auto alerts = drainAlerts();
        if (c.message) {
            EXPECT_EQ(alerts, std::vector<std::string>{*c.message});
            EXPECT_EQ(gateway.requestCount(), 0u);
        } else {
            EXPECT_EQ(alerts, std::vector<std::string>{});
            auto request = gateway.lastRequest("QN_APP_PWD_RESET");
            ASSERT_TRUE(request);
            EXPECT_EQ(request->json["phone"], c.phone);
            EXPECT_EQ(request->json["identify_code"], c.code);
            EXPECT_EQ(request->json["new_pwd"], kDigest);
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(AccountScreensTest, AnswersAsTheGatewayGivesThem) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
        bool popped;  // the alert's "OK" returned to the login screen
    };
    // Only an accepted answer whose results is a text raises an alert, and its OK pops back to
    // login. Y without text, a lower-case y and refusals without a usable errorCode show nothing.
    // A numeric errorCode shows as its digits, and an HTML 500 page gets the fixed read-failure
    // sentence.
    const Case cases[] = {
        {"confirmed with a text", Reply::envelope("注册成功"), {"注册成功"}, true},
        {"Y without results", Reply::json({{"status", "Y"}}), {}, false},
        {"Y with an object", Reply::envelope({{"ok", 1}}), {}, false},
        {"Y with null", Reply::envelope(nullptr), {}, false},
        {"lower-case y", Reply::json({{"status", "y"}, {"results", "ok"}}), {}, false},
        {"raw error code", Reply::failure("1004"), {"1004"}, false},
        {"numeric error code", Reply::failure(1003), {"1003"}, false},
        {"N without errorCode", Reply::json({{"status", "N"}}), {}, false},
        {"null errorCode", Reply::json({{"status", "N"}, {"errorCode", nullptr}}), {}, false},
        {"errorCode an object",
         Reply::json({{"status", "N"}, {"errorCode", {{"a", 1}}}}),
         {},
         false},
        {"not an object", Reply::json(nlohmann::json::array({1})), {}, false},
        {"empty body", Reply::empty(), {}, false},
        {"a server error page",
         Reply::text("<h1>down</h1>", "text/html", 500),
         {"无法读取服务器的回答"},
         false},
    };
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(serviceOf(kind)) + ": " + c.name);
            gateway.onService(serviceOf(kind), c.reply);
            auto screen = open(kind);
            // The confirmation argument is passed for both kinds, but submit fills it only on the
            // reset screen.
            submit(kind, kPhone, "1234", "abc12345", "abc12345");
            EXPECT_EQ(drainAlerts(), c.alerts);
            EXPECT_EQ(topScreen(), c.popped ? std::shared_ptr<ui::ViewController>(login)
                                            : std::shared_ptr<ui::ViewController>(screen));
            EXPECT_EQ(screen->textfieldPhone->text(), kPhone) << "the fields keep their contents";
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A request that gets no usable answer tells the member what happened in a short sentence of
// the interface language; what exactly went wrong goes to the log only.
TEST_F(AccountScreensTest, FailuresReadAsSentencesInTheInterfaceLanguage) {
    struct Case {
        const char* name;
        std::function<void(const char* service)> arrange;
        std::string chinese, english, logged;
    };
    // Each arrange breaks the request a different way: settings pointed at a closed local port, a
    // malformed body, or a content type that is not accepted. The alert depends only on the
    // language, while the log line names the cause.
    const Case cases[] = {
        {"the gateway is down", [](const char*) { installSettings("http://127.0.0.1:1"); },
         "无法连接服务器", "Cannot connect to the server.", "cannot connect: "},
        {"an answer that is not JSON",
         [&](const char* service) { gateway.onService(service, Reply::malformed()); },
         "无法读取服务器的回答", "The answer could not be read.", "The answer is not JSON: "},
        {"an answer of another kind",
         [&](const char* service) {
             gateway.onService(service, Reply::text("<p>maintenance</p>", "application/pdf"));
         },
         "无法读取服务器的回答", "The answer could not be read.", "unacceptable content-type"},
    };
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        for (const auto& c : cases) {
            for (const std::string language : {Language::kChinese, Language::kEnglish}) {
                SCOPED_TRACE(std::string(serviceOf(kind)) + ": " + c.name + ", " + language);
                Language::setLanguage(language);
                // Settings are reinstalled every round, so the unreachable address from the first
                // case does not carry into later ones.
                installSettings(gateway.baseUrl());
                c.arrange(serviceOf(kind));
                auto capture = foundation::Log::capture();
                open(kind);
                submit(kind, kPhone, "1234", "abc12345", "abc12345");
                EXPECT_EQ(drainAlerts(),
                          std::vector<std::string>{language == Language::kChinese ? c.chinese
                                                                                  : c.english});
                EXPECT_TRUE(capture.contains(c.logged))
                    << ::testing::PrintToString(capture.lines());
                navigation->popToRootViewController(false);
                settle();
            }
        }
    }
}

// Reproduces, outside any screen, how the account screens choose an alert text from a
// GatewayAnswer.
TEST_F(AccountScreensTest, AnswerReadingWithoutTheScreen) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> answer;
        bool accepted;
        std::optional<std::string> message;
    };
    // Acceptance needs status Y: a numeric status with errorCode E is refused and shows "E", and
    // code 0 shows "0". Numeric results give no text, and a bare "Y" that is not an object is
    // refused with no code.
    const Case cases[] = {
        {"none", std::nullopt, false, std::nullopt},
        {"text", nlohmann::json{{"status", "Y"}, {"results", "done"}}, true, "done"},
        {"number results", nlohmann::json{{"status", "Y"}, {"results", 5}}, true, std::nullopt},
        {"status as a number", nlohmann::json{{"status", 1}, {"errorCode", "E"}}, false, "E"},
        {"code 0", nlohmann::json{{"status", "N"}, {"errorCode", 0}}, false, "0"},
        {"bare text", nlohmann::json("Y"), false, std::nullopt},
    };
    for (const auto& c : cases) {
        // The account screens say the results of an accepted answer, the code of a refused one.
        GatewayAnswer answer(c.answer);
        bool accepted = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        auto message = accepted           ? answer.resultText()
                       : answer.hasCode() ? std::optional<std::string>(answer.codeText())
                                          : std::nullopt;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(AccountScreensTest, ConfirmationPopsOnlyWhileTheScreenIsOnTop) {
    gateway.onService("QN_APP_USER_REG", Reply::envelope("注册成功"));
    auto screen = open(Kind::Register);
    submit(Kind::Register, kPhone, "1234", "abc12345");
    settle();
    ASSERT_TRUE(alert());
    // With another screen pushed above, OK must leave all four screens in place: the pop happens
    // only while the account screen is on top.
    auto above = push(std::make_shared<ui::ViewController>());
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ui::ViewController>>{root, login, screen, above}));
}

TEST_F(AccountScreensTest, RequestLogsLeaveOutDigestAndCode) {
    gateway.onService("QN_APP_USER_REG", Reply::envelope());
    gateway.onService("QN_APP_PWD_RESET", Reply::envelope());
    // One capture spans both screens: each logs its success, but no line may hold the code, the
    // typed password or its digest.
    auto log = foundation::Log::capture();
    for (Kind kind : {Kind::Register, Kind::Reset}) {
        open(kind);
        submit(kind, kPhone, "905517", "abc12345", "abc12345");
        settle();
        navigation->popToRootViewController(false);
        settle();
    }
    EXPECT_TRUE(log.contains("SERVICE_USER_REG success"));
    EXPECT_TRUE(log.contains("SERVICE_PWD_RESET success"));
    for (const auto& line : log.lines()) {
        for (const char* secret : {kDigest, "905517", "abc12345"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}
