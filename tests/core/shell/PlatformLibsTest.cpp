#include "CoreFixture.h"
#include "core/platformlibs/LoggingWalletApi.h"
#include "core/platformlibs/LoggingWeChatApi.h"
#include "core/platformlibs/WalletApi.h"
#include "core/platformlibs/WeChatApi.h"
#include "foundation/Log.h"

class PlatformLibsTest : public CoreFixture {};

TEST_F(PlatformLibsTest, WithoutWeChatRegisteringWorksAndNothingElseDoes) {
    auto log = foundation::Log::capture();
    LoggingWeChatApi wechat;
    // Only registration reports success; the calls after it all return false.
    EXPECT_TRUE(wechat.registerApp("wx-secret-looking-id", "demo 2.0"));
    EXPECT_FALSE(wechat.handleOpenURL("wx0://oauth?code=C0DE&state=s", nullptr));
    EXPECT_FALSE(wechat.isWXAppInstalled());
    EXPECT_FALSE(
        wechat.sendReq({.message = {.title = "开业活动", .webpageUrl = "http://h/e?id=7&token=T"},
                        .scene = WeChatScene::Timeline}));
    EXPECT_TRUE(log.contains("demo 2.0"));
    EXPECT_TRUE(log.contains("开业活动"));
    // Identifiers, codes and query parameters stay out of the log.
    for (const char* secret : {"wx-secret-looking-id", "C0DE", "token=T"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(PlatformLibsTest, WithoutTheWalletAPaymentFailsLaterAndAUrlIsNotItsOwn) {
    auto log = foundation::Log::capture();
    LoggingWalletApi wallet;
    std::optional<nlohmann::json> result;
    wallet.payOrder("partner=\"2088\"&sign=\"SIGNATURE\"", "quorinapp",
                    [&](const nlohmann::json& r) { result = r; });
    // The result comes back asynchronously, so it must still be empty until settle runs the queued
    // callback.
    EXPECT_FALSE(result) << "answered inside the call";
    settle();
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["resultStatus"], "4000");
    EXPECT_FALSE(log.contains("SIGNATURE"));

    bool called = false;
    wallet.processOrderWithPaymentResult("quorinapp://safepay/?result=R",
                                         [&](const nlohmann::json&) { called = true; });
    settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(log.contains("result=R"));
}

TEST_F(PlatformLibsTest, TheCurrentInstanceCanBeReplacedAndPutBack) {
    auto original = WeChatApi::current();
    ASSERT_TRUE(std::dynamic_pointer_cast<LoggingWeChatApi>(original));
    auto mine = std::make_shared<LoggingWeChatApi>();
    WeChatApi::setCurrent(mine);
    EXPECT_EQ(WeChatApi::current(), mine);
    // Passing null does not leave the current instance empty; it restores a default
    // LoggingWeChatApi.
    WeChatApi::setCurrent(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoggingWeChatApi>(WeChatApi::current()));

    auto wallet = std::make_shared<LoggingWalletApi>();
    WalletApi::setCurrent(wallet);
    EXPECT_EQ(WalletApi::current(), wallet);
    WalletApi::setCurrent(nullptr);
    // The restored default is a different instance from the one set just before.
    EXPECT_NE(WalletApi::current(), wallet);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoggingWalletApi>(WalletApi::current()));
}
