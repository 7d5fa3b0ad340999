// The member's account screens end to end: the whole app, as the program assembles it, against
// the demo gateway on loopback, driven as a person would from the member centre.
#include <memory>

#include "DemoGatewayShell.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/login/QNLoginStatus.h"
#include "media/PhotoLibrary.h"

// Each test plays scripts through the fixture, then checks the shared login status directly, so
// the sign-in state carries over from one play call to the next within a test.
class AccountRoadTest : public DemoGatewayShell {
protected:
    // The same login status the screens update, so it shows the state left by the last played
    // script.
    static bool signedIn() { return QNLoginStatus::sharedInstance().isLoggedIn(); }

    // A one-colour picture of a few pixels, as the photo library would hand it over.
    static ui::ImagePtr solid(uint32_t argb) {
        auto bitmap = std::make_shared<ui::Image::Bitmap>();
        bitmap->width = 4;
        bitmap->height = 3;
        // All 12 pixels of the 4 by 3 grid get the same ARGB value, for example 0xFFFF0000 for
        // opaque red.
        bitmap->pixels.assign(12, argb);
        return ui::Image::fromBitmap(bitmap);
    }
};

TEST_F(AccountRoadTest, AChangedPasswordSignsOutAndOnlyTheNewOneSignsInAgain) {
    // From the member centre's settings: the login gate, then the password screen.
    play(R"(menu "个人中心"
tap @settingButton
expect-title "功能设置"
tap "修改密码"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-title "功能设置"
tap "修改密码"
expect-title "修改密码"
type @changeTextFiled0 "demo1234"
type @changeTextFiled1 "quorin2026"
type @changeTextFiled2 "quorin2026"
tap @submitButton
expect-alert "密码已修改，请重新登录"
)");
    // While the alert is still up the session holds; only its OK signs the member out.
    EXPECT_TRUE(signedIn()) << "until OK";
    play(R"(tap "OK"
expect-title "个人中心"
)");
    EXPECT_FALSE(signedIn());

    // The old password is refused now; the new one signs in.
    play(R"(tap @settingButton
tap "修改密码"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-alert "账号或密码错误"
tap "OK"
expect-title "登录"
)");
    // A refused login leaves the member signed out and still on the login screen.
    EXPECT_FALSE(signedIn());
    // The field still holds the refused password, so it is cleared before the new one is typed.
    play(R"(clear @textfieldPassword
type @textfieldPassword "quorin2026"
tap @buttonLogin
expect-title "功能设置"
)");
    EXPECT_TRUE(signedIn());
    // The password change leaves the stored phone number as it was.
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("phone"), "13800000000");
}

TEST_F(AccountRoadTest, TheProfileSaveShowsInTheRefreshedRecordAndTheHeaderCard) {
    play(R"(menu "个人中心"
tap @loginButton
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect "账号信息：演示会员"
tap @loginButton
expect-title "个人资料"
clear @userInfoField0
type @userInfoField0 "小李"
tap "保存"
expect-alert "个人资料已保存"
tap "OK"
expect-title "个人中心"
expect "账号信息：小李"
)");
    // The new name shows both on the header card and in the stored user info.
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("user_name"), "小李");
    EXPECT_TRUE(signedIn());
}

TEST_F(AccountRoadTest, ANewPhoneNumberWithItsCodeSignsOutAndSignsInWithTheNewNumber) {
    play(R"(menu "个人中心"
tap @settingButton
tap "更换绑定手机"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
tap "更换绑定手机"
expect-title "更换绑定手机"
type @changeTextFiled0 "13700000000"
tap @cellButton0
expect "重新获取 59"
type @changeTextFiled1 "123456"
tap @cellButton1
expect-alert "手机号已更换，请重新登录"
tap "OK"
expect-title "个人中心"
)");
    // Confirming the new number signs the member out, as the password change does.
    EXPECT_FALSE(signedIn());
    // The new number signs in with the unchanged password, and the stored phone then reads the new
    // number.
    play(R"(tap @loginButton
type @textfieldUser "13700000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect "账号信息：演示会员"
)");
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("phone"), "13700000000");
}

TEST_F(AccountRoadTest, EachNewPortraitGetsItsOwnAddressAndTheProfileLoadsTheLatest) {
    // Two named one-colour pictures, which the script picks by their names.
    media::PhotoLibrary::shared().setPhotos({{.name = "red.png", .image = solid(0xFFFF0000)},
                                             {.name = "green.png", .image = solid(0xFF00FF00)}});
    play(R"(menu "个人中心"
tap @loginButton
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
tap @loginButton
expect-title "个人资料"
tap @userHeaderButton
tap "从相册选择"
tap "red.png"
expect-alert "头像已更新"
tap "OK"
expect-title "个人资料"
)");
    auto& status = QNLoginStatus::sharedInstance();
    std::string first = status.userInfoText("personal_img");
    // The first upload replaces the demo portrait's address with a new one.
    EXPECT_NE(first, "/static/portraits/demo.png");
    play(R"(tap @userHeaderButton
tap "从相册选择"
tap "green.png"
expect-alert "头像已更新"
tap "OK"
back
expect-title "个人中心"
tap @loginButton
expect-title "个人资料"
)");
    // Read again after going back and reopening the profile.
    std::string second = status.userInfoText("personal_img");
    EXPECT_NE(second, first) << "a cached picture under the old address would show the old face";

    // Opened again, the profile shows the second picture as the gateway now serves it.
    auto profile = std::dynamic_pointer_cast<UserInfoDetailViewController>(
        shell->contentViewController()->topViewController());
    ASSERT_TRUE(profile);
    auto shown = profile->userHeaderButton->currentBackgroundImage();
    ASSERT_TRUE(shown && shown->bitmap());
    // 512 wide rather than the 4 by 3 bitmap that was handed over.
    EXPECT_EQ(shown->bitmap()->width, 512);
    // The centre pixel: row 256 times 512 plus column 256 gives index 131328.
    uint32_t middle = shown->bitmap()->pixels[256 * 512 + 256];
    // Bits 16 to 23 hold red and must be near zero, and bits 8 to 15 hold green and must be near
    // full, so the green portrait shows, not the red one.
    EXPECT_LT((middle >> 16) & 0xFF, 0x20u) << std::hex << middle;
    EXPECT_GT((middle >> 8) & 0xFF, 0xE0u) << std::hex << middle;
}
