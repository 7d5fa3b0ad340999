// The account and settings screens drawn as a member first sees them, before any touch, on a
// small and a large phone, with the app's bar look (SnapshotFixture.h says where the pictures
// go).
#include "AccountScreenFixture.h"
#include "SnapshotFixture.h"
#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/settings/SettingViewController.h"
#include "core/settings/SwitchLanguageViewController.h"
#include "core/settings/VersionViewController.h"
#include "core/util/QNColor.h"
#include "ui/NavigationBarAppearance.h"

using testsupport::Reply;

namespace {

bool near(render::Pixel pixel, ui::Color colour) {
    return testsupport::near(pixel, colour, 16);
}

}  // namespace

class AccountSnapshotsTest : public SnapshotFixture<AccountScreenFixture> {
protected:
    void SetUp() override {
        // The bars' look comes before any navigation controller is made, as at launch.
        auto& bars = ui::NavigationBarAppearance::defaults();
        bars.barTintColor = QNColor::themeColor();
        bars.tintColor = ui::Color::white();
        bars.titleTextAttributes.color = ui::Color::white();
        SnapshotFixture::SetUp();
        gateway.onService("QN_APP_ABOUT_QN", Reply::envelope({{"about_url", "/about.html"}}));
        gateway.onPath("/about.html",
                       Reply::text("<h1>关于 Quorin</h1><p>我们为团队和自由职业者提供灵活的"
                                   "办公空间。</p>",
                                   "text/html; charset=utf-8"));
    }
    render::Snapshot snapshot(const std::shared_ptr<ui::ViewController>& screen,
                              const std::string& name) {
        navigation->popToRootViewController(false);
        settle();
        push(screen);
        auto shot = draw(*window, name);
        // Every screen sits under the app's bar.
        EXPECT_TRUE(near(shot.pixelAtPoint({4, 30}), QNColor::themeColor())) << name;
        return shot;
    }
};

TEST_P(AccountSnapshotsTest, TheProfileHasItsPortraitOnTheThemeOverFiveBoxedRows) {
    auto shot = snapshot(std::make_shared<UserInfoDetailViewController>(), "profile");
    EXPECT_TRUE(near(shot.pixelAtPoint({8, 64 + 8}), QNColor::themeColor()));
    // The portrait's light placeholder in the middle of the header, white beside the rows.
    EXPECT_FALSE(near(shot.pixelAtPoint({width() / 2, 64 + 75}), QNColor::themeColor()));
    EXPECT_TRUE(near(shot.pixelAtPoint({5, 64 + 150 + 20 + 26}), ui::Color::white()));
    // Each row's box has its grey border 10 pt in.
    EXPECT_TRUE(near(shot.pixelAtPoint({10.5, 64 + 150 + 20 + 26}), QNColor::borderColor()));
}

TEST_P(AccountSnapshotsTest, ThePhoneAndPasswordRowsAreFramedWithTheirButtons) {
    auto phone = snapshot(std::make_shared<ChangePhoneViewController>(), "change-phone");
    EXPECT_TRUE(near(phone.pixelAtPoint({width() - 55, 64 + 20 + 33}), QNColor::buttonColor()));
    EXPECT_TRUE(near(phone.pixelAtPoint({10.5, 64 + 20 + 33}), QNColor::borderColor()));
    auto password = snapshot(std::make_shared<ChangePassWordViewController>(), "change-password");
    EXPECT_TRUE(
        near(password.pixelAtPoint({width() / 2, 64 + 20 + 198 + 12}), QNColor::buttonColor()));
}

TEST_P(AccountSnapshotsTest, TheSettingsFeedbackAboutAndOlderScreens) {
    auto settings = snapshot(std::make_shared<MyQNSettingViewController>(), "settings");
    EXPECT_TRUE(near(settings.pixelAtPoint({10.5, 64 + 25}), QNColor::borderColor()));
    // The sign-out button's picture fills its row, 30 pt in.
    EXPECT_TRUE(near(settings.pixelAtPoint({40, 64 + 7 * 50 + 25}), QNColor::themeColor()));
    auto feedback = snapshot(std::make_shared<MyQNFeedbackViewController>(), "feedback");
    double buttonTop = 10 + height() / 3 + 20;
    EXPECT_TRUE(near(feedback.pixelAtPoint({width() / 2 - 60, 64 + buttonTop + 20}),
                     QNColor::themeColor()));
    snapshot(std::make_shared<AboutViewController>(), "about");
    snapshot(std::make_shared<SettingViewController>(), "older-settings");
    snapshot(std::make_shared<SwitchLanguageViewController>(), "language");
    snapshot(std::make_shared<VersionViewController>(), "version");
}

INSTANTIATE_TEST_SUITE_P(Phones, AccountSnapshotsTest, testsupport::phones(),
                         testsupport::PhoneName());
