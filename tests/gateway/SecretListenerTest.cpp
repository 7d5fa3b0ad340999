/*
 * Records each secret the gateway reports through the server's secretHandedOut callback, then
 * checks a sign-in and an Alipay payment against that record. SetUp installs the callback before
 * signing in, so the sign-in's secrets are already held when a test starts. The set keeps each
 * secret once, so every count is of distinct secrets.
 */
#include <mutex>
#include <set>

#include "CommerceTestSupport.h"

namespace gateway::testing {
namespace {

// The secrets a test looks for in a client's output are those the gateway really handed out.
class SecretListenerTest : public CommerceTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        startServer([this](GatewayConfig& config) {
            config.secretHandedOut = [this](const std::string& secret) {
                // The callback and the test's reads share the set, so both take this mutex.
                std::lock_guard lock(mutex);
                secrets.insert(secret);
            };
        });
        token = signIn();
        ASSERT_FALSE(token.empty());
    }
    bool handedOut(const std::string& secret) {
        std::lock_guard lock(mutex);
        return secrets.count(secret) == 1;
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return secrets.size();
    }

    std::mutex mutex;
    std::set<std::string> secrets;
};

TEST_F(SecretListenerTest, HearsOfTokensLoginCodesAndTheWalletKey) {
    EXPECT_TRUE(handedOut(token));
    EXPECT_EQ(count(), 2u) << "the login code and the token";
    json bill = placeOrder(meetingOrder("M110103", "2026-03-11", "10:00", "12:00"));
    auto payInfo = [&](const char* type) {
        return call("QN_APP_PAY", {{"defaultbank", ""},
                                   {"pay_type", type},
                                   {"bill_id", bill["bill_id"]},
                                   {"source_system", "APP"}})["results"];
    };
    EXPECT_TRUE(handedOut(payInfo("Alipay")["rsa_pri_key"]));
    // The key is made once and told of once.
    payInfo("Alipay");
    // The second request adds no new secret: the set still holds only the login code, the token
    // and the one key.
    EXPECT_EQ(count(), 3u);
}

}  // namespace
}  // namespace gateway::testing
