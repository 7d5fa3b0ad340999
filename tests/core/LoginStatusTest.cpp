/*
 * Checks the shared login status against the fake gateway that CoreFixture supplies. Signed-in
 * state needs both an access token held by the request manager and a user record. Logout clears
 * both and sends no request. A user-info refresh replaces the record only when the gateway returns
 * an object result, and queues an alert for each kind of failure. The request manager and the
 * login status are both singletons, so every case sets the token and the record before it asserts
 * anything. The same file also pins the encryption helpers' digests to known outputs.
 */
#include "CoreFixture.h"
#include "core/login/Encryption.h"
#include "core/login/QNLoginStatus.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"

using testsupport::Reply;

class LoginStatusTest : public CoreFixture {
protected:
    // The instance is shared across all tests, so nothing resets it between cases unless a case
    // sets the token and the record itself.
    static QNLoginStatus& status() { return QNLoginStatus::sharedInstance(); }
};

TEST_F(LoginStatusTest, SignedInOnlyWithTokenAndRecord) {
    struct Case {
        const char* name;
        std::optional<std::string> token;
        std::optional<nlohmann::json> record;
        bool signedIn;
    };
    // Only the case that has both a token and a record counts as signed in; either one alone gives
    // false.
    const Case cases[] = {
        {"cold start", std::nullopt, std::nullopt, false},
        {"token held, record missing", "t", std::nullopt, false},
        {"record without token", std::nullopt, nlohmann::json{{"user_id", "1"}}, false},
        {"both", "t", nlohmann::json{{"user_id", "1"}}, true},
    };
    for (const auto& c : cases) {
        // Both the token and the record are overwritten on every pass, so a previous case leaves
        // no state behind.
        QNRequestManager::sharedManager().setAccessToken(c.token);
        status().setUserInfo(c.record);
        EXPECT_EQ(status().isLoggedIn(), c.signedIn) << c.name;
    }
}

TEST_F(LoginStatusTest, LogoutClearsTokenAndRecordAndSendsNothing) {
    QNRequestManager::sharedManager().setAccessToken("t");
    status().setUserInfo(nlohmann::json{{"user_id", "1"}, {"user_name", "Li"}});
    ASSERT_TRUE(status().isLoggedIn());
    status().logout();
    EXPECT_FALSE(status().isLoggedIn());
    EXPECT_EQ(QNRequestManager::sharedManager().accessToken(), std::nullopt);
    EXPECT_EQ(status().userInfo(), std::nullopt);
    // With no record held, a field lookup yields an empty string rather than nullopt.
    EXPECT_EQ(status().userInfoText("user_name"), "");
    // The requests are counted only after settle(), so a request that logout queued for later
    // would still be caught; the expected count is zero.
    settle();
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(LoginStatusTest, RefreshReplacesTheRecordOnlyWhenItSucceeds) {
    const nlohmann::json oldRecord = {{"user_id", "1"}, {"user_name", "old"}};
    const nlohmann::json newRecord = {{"user_id", "1"}, {"user_name", "new"}};
    struct Case {
        const char* name;
        Reply reply;
        bool reported;
        nlohmann::json recordAfter;
        std::vector<std::string> alerts;
    };
    // Only an envelope whose results are an object reports true and replaces the record. Null,
    // list or text results report false, keep the old record and raise no alert. A failed envelope
    // shows the alert for its code, a body that is not an object shows the generic alert, and an
    // HTTP 500 shows "Get User info Failed".
    const Case cases[] = {
        {"record", Reply::envelope(newRecord), true, newRecord, {}},
        {"Y with null results", Reply::envelope(nullptr), false, oldRecord, {}},
        {"Y with a list",
         Reply::envelope(nlohmann::json::array({newRecord})),
         false,
         oldRecord,
         {}},
        {"Y with a text", Reply::envelope("new"), false, oldRecord, {}},
        {"failed envelope",
         Reply::failure("1001"),
         false,
         oldRecord,
         {"您尚未登录或登录已过期，请重新登录"}},
        {"not an object", Reply::json(nlohmann::json::array()), false, oldRecord, {"操作无法完成"}},
        {"transport failure",
         Reply::text("<h1>down</h1>", "text/html", 500),
         false,
         oldRecord,
         {"Get User info Failed"}},
    };
    QNRequestManager::sharedManager().setAccessToken("t");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is reset to oldRecord on every pass, so recordAfter shows only what this
        // case's refresh did.
        status().setUserInfo(oldRecord);
        gateway.onService("QN_APP_USER_INFO", c.reply);
        std::vector<bool> reports;
        status().updateUserInfoUpdateSuccessBlock(
            [&](bool replaced) { reports.push_back(replaced); });
        EXPECT_EQ(drainAlerts(), c.alerts);
        // The callback must run exactly once, whether the refresh succeeds or fails.
        EXPECT_EQ(reports, std::vector<bool>{c.reported});
        EXPECT_EQ(status().userInfo(), c.recordAfter);
        // Every refresh goes out on the oauth route and carries the token set before the loop.
        auto request = gateway.lastRequest("QN_APP_USER_INFO");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->path, testsupport::FakeGateway::kOauthRoute);
        EXPECT_EQ(request->header("oauth_token"), "t");
    }
}

TEST_F(LoginStatusTest, RefreshWithoutCallbackStillRuns) {
    QNRequestManager::sharedManager().setAccessToken("t");
    gateway.onService("QN_APP_USER_INFO", Reply::envelope({{"user_id", "9"}}));
    // A null callback is allowed: the record is still replaced on success.
    status().updateUserInfoUpdateSuccessBlock(nullptr);
    settle();
    EXPECT_EQ(status().userInfoText("user_id"), "9");
    // The second refresh fails, so the user_id "9" from the first refresh must survive it.
    gateway.onService("QN_APP_USER_INFO", Reply::text("down", "text/html", 500));
    status().updateUserInfoUpdateSuccessBlock(nullptr);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"Get User info Failed"});
    EXPECT_EQ(status().userInfoText("user_id"), "9");
}

// The digest covers every UTF-8 byte of the password. A SHA-1 is 20 bytes, which base64 turns into
// 28 characters ending in one '='. "密码" is six bytes, three per character.
TEST(EncryptionTest, PasswordDigestHashesEveryUtf8Byte) {
    struct Case {
        const char* name;
        std::string password;
        std::string digest;
    };
    const Case cases[] = {
        {"ASCII letters and digits", "abc12345", "cBs4m4SKKxz6uGcJMQHY1axWrd0="},
        {"ASCII, upper case", "Passw0rd", "6/d6OOy8mUc4L6IWDhwqniCwYN2="},
        {"empty", "", "2jmj7l5rSw0yVb/vlWAYkK/YBwk="},
        // All six bytes: a digest over the first two would be "7FfaMx/D2Zzwvnv4dIORZYsY/wo=".
        {"two Chinese characters", "密码", "yDmo/xeIWvCwmGYszDrF4xEbOzs="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encryption::sha1_base64(c.password), c.digest) << c.name;
        EXPECT_EQ(encryption::sha1_base64(c.password).size(), 28u) << c.name;
    }
    // Texts that share their first bytes no longer share a digest.
    EXPECT_NE(encryption::sha1_base64("密码"), encryption::sha1_base64("密钥"));
}

TEST(EncryptionTest, TheOtherDigests) {
    // These are the standard digests of "abc" and of the empty text. md5_base64 encodes the raw 16
    // bytes as 24 characters ending in "==".
    EXPECT_EQ(encryption::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(encryption::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(encryption::md5_base64("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(encryption::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}
