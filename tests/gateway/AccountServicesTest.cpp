#include "Crypto.h"
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class AccountServicesTest : public GatewayTest {
protected:
    json registerPhone(const std::string& phone, const std::string& password,
                       const std::string& code = "123456") {
        return open("QN_APP_USER_REG", {{"phone_num", phone},
                                        {"login_pwd", crypto::sha1Base64(password)},
                                        {"identify_code", code}});
    }
    json reset(const std::string& phone, const std::string& password,
               const std::string& code = "123456") {
        return open(
            "QN_APP_PWD_RESET",
            {{"phone", phone}, {"new_pwd", crypto::sha1Base64(password)}, {"identify_code", code}});
    }
};

TEST_F(AccountServicesTest, GetCodeAnswersATextWithoutTheCode) {
    json answer = open("QN_APP_GET_CODE", {{"account", "13700000000"}});
    ASSERT_EQ(answer["status"], "Y");
    ASSERT_TRUE(answer["results"].is_string());
    EXPECT_EQ(answer.dump().find("123456"), std::string::npos);
}

TEST_F(AccountServicesTest, GetCodeRefusesWhatIsNoPhoneNumber) {
    for (const char* account : {"1380000000", "138000000001", "1380000000a", ""}) {
        EXPECT_EQ(open("QN_APP_GET_CODE", {{"account", account}})["errorCode"], "1005") << account;
    }
}

TEST_F(AccountServicesTest, RegistrationThenSignInWithTheNewAccount) {
    open("QN_APP_GET_CODE", {{"account", "13700000000"}});
    json answer = registerPhone("13700000000", "abcd1234");
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());

    std::string token = signIn("13700000000", "abcd1234");
    ASSERT_FALSE(token.empty());
    json info = oauth("QN_APP_USER_INFO", json::object(), token);
    EXPECT_EQ(info["results"]["phone"], "13700000000");
    EXPECT_TRUE(info["results"]["user_id"].is_number_integer());
    EXPECT_TRUE(info["results"]["personal_img"].is_null());
    EXPECT_TRUE(info["results"]["company_name"].is_null());
}

TEST_F(AccountServicesTest, RegistrationRefusals) {
    struct Case {
        const char* name;
        bool askCode;
        const char* phone;
        const char* code;
        const char* errorCode;
    };
    const Case cases[] = {
        {"phone already registered", true, "13800000000", "123456", "1004"},
        {"no code asked for the phone", false, "13700000001", "123456", "1003"},
        {"wrong code", true, "13700000002", "654321", "1003"},
        {"phone of ten digits", true, "1370000000", "123456", "1005"},
        {"empty code", true, "13700000003", "", "1005"},
    };
    for (const Case& c : cases) {
        if (c.askCode) open("QN_APP_GET_CODE", {{"account", c.phone}});
        json answer = registerPhone(c.phone, "abcd1234", c.code);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
}

TEST_F(AccountServicesTest, RegistrationRefusesAPasswordThatIsNoDigest) {
    open("QN_APP_GET_CODE", {{"account", "13700000004"}});
    json answer = open(
        "QN_APP_USER_REG",
        {{"phone_num", "13700000004"}, {"login_pwd", "abcd1234"}, {"identify_code", "123456"}});
    EXPECT_EQ(answer["errorCode"], "1005");
}

TEST_F(AccountServicesTest, ACodeIsUsedOnceAndFiveWrongTriesLockTheNumber) {
    open("QN_APP_GET_CODE", {{"account", "13700000005"}});
    ASSERT_EQ(registerPhone("13700000005", "abcd1234")["status"], "Y");

    open("QN_APP_GET_CODE", {{"account", "13700000006"}});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(registerPhone("13700000006", "abcd1234", "000000")["errorCode"], "1003");
    // Neither the right code nor a new one is taken until the lock passes.
    EXPECT_EQ(registerPhone("13700000006", "abcd1234")["errorCode"], "1006");
    EXPECT_EQ(open("QN_APP_GET_CODE", {{"account", "13700000006"}})["errorCode"], "1006");
    advanceClock(std::chrono::minutes(15));
    EXPECT_EQ(open("QN_APP_GET_CODE", {{"account", "13700000006"}})["status"], "Y");
    EXPECT_EQ(registerPhone("13700000006", "abcd1234")["status"], "Y");
}

TEST_F(AccountServicesTest, ACodeExpiresAfterTenMinutes) {
    open("QN_APP_GET_CODE", {{"account", "13700000007"}});
    setLocalTime(2026, 3, 10, 14, 51);
    EXPECT_EQ(registerPhone("13700000007", "abcd1234")["errorCode"], "1003");
}

TEST_F(AccountServicesTest, PasswordResetChangesThePasswordAndEndsSessions) {
    std::string oldToken = signIn();
    open("QN_APP_GET_CODE", {{"account", "13800000000"}});
    json answer = reset("13800000000", "newpass99");
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());

    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), oldToken)["errorCode"], "1001");
    EXPECT_TRUE(signIn("13800000000", "demo1234").empty());
    EXPECT_FALSE(signIn("13800000000", "newpass99").empty());
}

TEST_F(AccountServicesTest, PasswordResetRefusals) {
    open("QN_APP_GET_CODE", {{"account", "13811112222"}});
    EXPECT_EQ(reset("13811112222", "newpass99")["errorCode"], "1002");
    EXPECT_EQ(reset("13800000000", "newpass99")["errorCode"], "1003");  // no code asked
    open("QN_APP_GET_CODE", {{"account", "13800000000"}});
    EXPECT_EQ(reset("13800000000", "newpass99", "111111")["errorCode"], "1003");
    EXPECT_FALSE(signIn().empty());
}

}  // namespace
}  // namespace gateway::testing
