/*
 * Tests the newer settings screen, built as a table of seven link rows and an eighth row holding
 * the sign-out button. While signed out, the four member rows lead to the login screen and the
 * button sits at alpha 0, where it takes no tap. While signed in, the same rows open their
 * screens, and signing out asks for confirmation first. The button follows sign-ins and sign-outs
 * that happen while the screen is shown, including one triggered by a password-change reply
 * arriving after the member went back. Clearing the cache empties the image downloader's memory
 * and disk caches, and the notice cell reports toggles to its delegate.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AccountScreenFixture.h"
#include "StandInScreens.h"
#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "core/settings/MyQNSettingLoginTableViewCell.h"
#include "core/settings/MyQNSettingNoticeTableViewCell.h"
#include "core/settings/MyQNSettingTableViewCell.h"
#include "core/settings/MyQNSettingVersionTableViewCell.h"
#include "core/settings/MyQNSettingViewController.h"
#include "web/ImageDownloader.h"

using testsupport::Reply;

class SettingsScreenTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        registerStandInScreens();
        gateway.onService("QN_APP_ABOUT_QN", Reply::envelope({{"about_url", "/about.html"}}));
        gateway.onPath("/about.html", Reply::text("<p>Quorin</p>", "text/html"));
    }
    std::shared_ptr<MyQNSettingViewController> open() {
        return push(std::make_shared<MyQNSettingViewController>());
    }
    // The cast returns null if the sign-out row is ever some other kind of cell.
    std::shared_ptr<MyQNSettingLoginTableViewCell> signOutRow(MyQNSettingViewController& screen) {
        return std::dynamic_pointer_cast<MyQNSettingLoginTableViewCell>(
            screen.myTable()->cellForRowAtIndexPath({0, MyQNSettingViewController::kSignOutRow}));
    }
    // Taps the row showing `title` and answers the screen on top once it settled.
    std::shared_ptr<ui::ViewController> openRow(const std::string& title) {
        tapRow(title);
        return topScreen();
    }
};

TEST_F(SettingsScreenTest, EightRowsOfIconsTitlesAndTheSignOutButton) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "功能设置");
    const char* titles[] = {"个人资料", "更换绑定手机",  "修改密码", "意见反馈",
                            "关于我们", "入驻宝典(FAQ)", "清除缓存"};
    // Only the seven link rows are checked here. Each is 50 points high, so row 3 sits at y = 150.
    for (int row = 0; row < 7; ++row) {
        auto cell = screen->myTable()->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->frame(), ui::Rect(0, 50 * row, 320, 50));
        std::shared_ptr<ui::ImageView> icon;
        std::shared_ptr<ui::Label> title;
        if (auto link = std::dynamic_pointer_cast<MyQNSettingTableViewCell>(cell)) {
            icon = link->headImageView;
            title = link->titleLable;
            EXPECT_EQ(link->arrowImageView->frame().x(), 280);
            EXPECT_EQ(link->arrowImageView->image()->name(), "btn_next_icon");
        } else {
            auto version = std::dynamic_pointer_cast<MyQNSettingVersionTableViewCell>(cell);
            ASSERT_TRUE(version) << "the cache row";
            EXPECT_EQ(row, MyQNSettingViewController::kClearCacheRow);
            icon = version->headImageView;
            title = version->titleLable;
            EXPECT_EQ(version->contentLable->frame(), ui::Rect(205, 0, 80, 50));
            EXPECT_EQ(version->contentLable->text(), "") << "no version is shown";
        }
        EXPECT_EQ(title->text(), titles[row]);
        EXPECT_EQ(title->frame(), ui::Rect(85, 0, 150, 50));
        EXPECT_EQ(title->font().size, 14);
        EXPECT_EQ(icon->frame(), ui::Rect(40, 13, 25, 25));
        // Icon names run from row + 2, so row 0 uses "img_icon02" and row 6 uses "img_icon08".
        EXPECT_EQ(icon->image()->name(), "img_icon0" + std::to_string(row + 2));
    }
    auto last = signOutRow(*screen);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->loginButton->frame(), ui::Rect(30, 5, 260, 40));
    EXPECT_EQ(last->loginButton->currentTitle(), "登出");
    EXPECT_EQ(last->loginButton->alpha(), 1);
}

TEST_F(SettingsScreenTest, SignedOutTheMemberRowsLeadToTheLoginScreenAndTheRestOpen) {
    QNLoginStatus::sharedInstance().logout();
    auto screen = open();
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 0);
    // At alpha 0 the button cannot be tapped through the driver.
    EXPECT_FALSE(driver->tapText("登出").ok()) << "an invisible button takes no tap";
    // Each member row leads to the login screen while signed out. Popping back to the settings
    // resets the stack for the next title.
    for (const char* title : {"个人资料", "更换绑定手机", "修改密码", "意见反馈"}) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(std::dynamic_pointer_cast<QNLoginViewController>(openRow(title)));
        navigation->popToViewController(screen, false);
        settle();
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<AboutViewController>(openRow("关于我们")));
    navigation->popToViewController(screen, false);
    auto faq = std::dynamic_pointer_cast<StandInScreen>(openRow("入驻宝典(FAQ)"));
    ASSERT_TRUE(faq);
    EXPECT_EQ(faq->registeredAs, "My5TCommonProblemsViewController");
    navigation->popToViewController(screen, false);
    // Clearing the cache works signed out too. It alerts and leaves the settings on top.
    openRow("清除缓存");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已经成功清除缓存"});
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(SettingsScreenTest, SignedInTheRowsOpenTheirScreens) {
    auto screen = open();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserInfoDetailViewController>(openRow("个人资料")));
    navigation->popToViewController(screen, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePhoneViewController>(openRow("更换绑定手机")));
    navigation->popToViewController(screen, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePassWordViewController>(openRow("修改密码")));
    navigation->popToViewController(screen, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<MyQNFeedbackViewController>(openRow("意见反馈")));
}

TEST_F(SettingsScreenTest, SignOutAsksFirstAndTheScreenStays) {
    auto screen = open();
    tap("登出");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "");
    EXPECT_EQ(alert()->message, "是否确定登出");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"取消", "确定"}));
    ASSERT_TRUE(driver->answerAlert("取消").ok());
    settle();
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 1);

    tap("登出");
    // Confirming signs out, hides the button and sends no request.
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 0) << "gone at once";
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(gateway.requestCount(), 0u) << "signing out tells the gateway nothing";
}

// The news of a changed password comes after the member went back to the settings: its OK
// signs out there, and the sign-out button goes at once, as it comes back with a sign-in.
TEST_F(SettingsScreenTest, TheSignOutButtonFollowsASignInChangedWhileTheScreenIsShown) {
    gateway.onService("QN_APP_PWD_CHANGE", Reply::envelope("密码已修改，请重新登录"));
    auto screen = open();
    openRow("修改密码");
    // The three fields are filled in order with the old password, the new password and its repeat.
    for (auto [row, text] : {std::pair{0, "demo1234"}, {1, "abc12345"}, {2, "abc12345"}}) {
        ASSERT_TRUE(driver->type("changeTextFiled" + std::to_string(row), text).ok());
    }
    ASSERT_TRUE(driver->tap("submitButton").ok());
    // Popping before settling makes the reply arrive while the settings are on top. Its alert
    // shows there, and only its OK signs the member out.
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(topScreen(), screen);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "密码已修改，请重新登录");
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 1) << "signed in until OK";
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(topScreen(), screen) << "the settings stay";
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 0);
    EXPECT_FALSE(driver->tapText("登出").ok()) << "nothing offers a signed-out member to sign out";

    signIn(demoRecord());
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 1);
}

TEST_F(SettingsScreenTest, BackFromSigningInTheButtonShows) {
    QNLoginStatus::sharedInstance().logout();
    auto screen = open();
    openRow("修改密码");
    // Signing in while the login screen is shown, then going back, returns to the settings without
    // opening the password screen.
    signIn(demoRecord());
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    EXPECT_EQ(topScreen(), screen) << "the function is not opened afterwards";
    EXPECT_EQ(signOutRow(*screen)->loginButton->alpha(), 1);
}

TEST_F(SettingsScreenTest, ClearingTheCacheEmptiesThePictureCachesInMemoryAndOnDisk) {
    // A real PNG from the resources is served, so the downloader can decode it and keep it in
    // memory and on disk.
    std::ifstream file(
        std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "images" / "btn_next_icon@2x.png",
        std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    gateway.onPath("/pictures/p.png", Reply::text(png, "image/png"));
    auto& downloader = web::ImageDownloader::shared();
    auto folder = downloader.cacheDirectory();
    downloader.load(gateway.url("/pictures/p.png"), nullptr);
    settle();
    // These preconditions make the later emptiness checks meaningful.
    ASSERT_GE(downloader.memoryCount(), 1u);
    ASSERT_FALSE(std::filesystem::is_empty(folder)) << "the picture was kept on disk";
    open();
    openRow("清除缓存");
    EXPECT_EQ(downloader.memoryCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已经成功清除缓存"});
}

TEST_F(SettingsScreenTest, TheSwitchRowReportsToItsOwnerWhichTogglesAndReloads) {
    auto screen = open();
    auto notice = MyQNSettingNoticeTableViewCell::create();
    // The delegate is the screen's raw pointer. The screen's shared_ptr keeps it alive for the
    // whole test.
    notice->setChangeDelegate(screen.get());
    EXPECT_EQ(notice->changeButton->frame(), ui::Rect(240, 13, 50, 25));
    EXPECT_FALSE(screen->isChange());
    // buttonAction reports the toggle to the delegate, which flips isChange. The table still holds
    // eight rows after the reload.
    notice->buttonAction();
    EXPECT_TRUE(screen->isChange());
    EXPECT_EQ(screen->myTable()->numberOfRows(0), 8) << "the rows stay the eight";
}
