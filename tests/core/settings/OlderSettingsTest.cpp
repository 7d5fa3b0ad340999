/*
 * Checks the older settings screen, its language picker and its version page, all driven through
 * AccountScreenFixture. The settings screen lists three rows plus a sign-out button whose
 * visibility follows the login status, even when that status changes elsewhere. Marking a language
 * and saving sets Language and relabels the settings behind it, while leaving by the back button
 * keeps the old language. Saving with no mark at all falls back to Chinese.
 */
#include "AccountScreenFixture.h"
#include "core/language/Language.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/SettingViewController.h"
#include "core/settings/SwitchLanguageViewController.h"
#include "core/settings/VersionViewController.h"
#include "core/util/Utils.h"

using testsupport::Reply;

class OlderSettingsTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // The about row opens a screen that requests QN_APP_ABOUT_QN as it appears. A null result
        // gives a reply that screen takes without an alert or a failure picture.
        gateway.onService("QN_APP_ABOUT_QN", Reply::envelope(nullptr));
    }
    std::shared_ptr<SettingViewController> open() {
        return push(std::make_shared<SettingViewController>());
    }
    // Only the cells currently visible are read, in table order.
    std::vector<std::string> rowTexts(ui::TableView& table) {
        std::vector<std::string> texts;
        for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
        return texts;
    }
};

TEST_F(OlderSettingsTest, ThreeRowsTheVersionAndASignOutWithoutQuestion) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "设置");
    EXPECT_EQ(rowTexts(*screen->settingTableView),
              (std::vector<std::string>{"关于我们", "版本信息", "语言"}));
    // The index path is {section, row}, so {0, 1} is the second row, the version row.
    auto version = screen->settingTableView->cellForRowAtIndexPath({0, 1});
    EXPECT_EQ(version->detailTextLabel()->text(), Utils::getCurrentAppVersion());
    EXPECT_FALSE(Utils::getCurrentAppVersion().empty());
    // 568 - 64 - 49 - 32 = 423, the button's y.
    EXPECT_EQ(screen->logoutButton->frame(), ui::Rect(10, 568 - 64 - 49 - 32, 300, 30));
    EXPECT_FALSE(screen->logoutButton->isHidden());
    EXPECT_EQ(screen->logoutButton->currentTitle(), "退出登录");

    tap("版本信息");
    EXPECT_EQ(topScreen(), screen) << "the version row does nothing";
    // Signing out here acts at once: no alert, and the button hides.
    tap("退出登录");
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(screen->logoutButton->isHidden());
    EXPECT_FALSE(alert()) << "no question asked";
    tap("关于我们");
    EXPECT_TRUE(std::dynamic_pointer_cast<AboutViewController>(topScreen()));
}

TEST_F(OlderSettingsTest, TheSignOutButtonFollowsEverySignInAndSignOut) {
    auto screen = open();
    ASSERT_FALSE(screen->logoutButton->isHidden());
    // A logout made outside the screen still hides the button while the screen is shown.
    QNLoginStatus::sharedInstance().logout();
    EXPECT_TRUE(screen->logoutButton->isHidden()) << "signed out elsewhere while shown";
    signIn(demoRecord());
    EXPECT_FALSE(screen->logoutButton->isHidden());
}

TEST_F(OlderSettingsTest, SwitchingToEnglishChangesTheTextsOfTheListBelow) {
    auto screen = open();
    tap("语言");
    auto languages = std::dynamic_pointer_cast<SwitchLanguageViewController>(topScreen());
    ASSERT_TRUE(languages);
    EXPECT_EQ(driver->title(), "语言");
    auto checked = [&](int row) {
        return languages->languageTableView->cellForRowAtIndexPath({0, row})->accessoryType() ==
               ui::TableViewCellAccessoryType::Checkmark;
    };
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    // The check mark is tinted a grey of 2/3 in each channel.
    EXPECT_EQ(languages->languageTableView->cellForRowAtIndexPath({0, 0})->tintColor(),
              ui::Color::gray(2.0 / 3))
        << "a light grey check mark";
    tap("English");
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    // Saving pops back to the settings, which relabel their title, rows and button at once,
    // without being reopened.
    tap("保存");
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(Language::getLanguage(), "en");
    EXPECT_EQ(driver->title(), "Settings");
    EXPECT_EQ(rowTexts(*screen->settingTableView),
              (std::vector<std::string>{"About us", "Version", "Language"}));
    EXPECT_EQ(screen->logoutButton->currentTitle(), "Log out");

    // Opened again, the mark stands on the language now in use; back leaves it.
    tap("Language");
    languages = std::dynamic_pointer_cast<SwitchLanguageViewController>(topScreen());
    ASSERT_TRUE(languages);
    EXPECT_TRUE(checked(1));
    // Tapping a row only moves the mark. Nothing is applied until save is tapped.
    tap("中文");
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    EXPECT_EQ(Language::getLanguage(), "en") << "leaving by the back button keeps it";
    EXPECT_EQ(driver->title(), "Settings");
}

TEST_F(OlderSettingsTest, SavingWithNoMarkChoosesChinese) {
    // The test starts from English, so reading "zh" afterwards can come only from the save.
    Language::setLanguage(Language::kEnglish);
    auto languages = std::make_shared<SwitchLanguageViewController>();
    languages->loadViewIfNeeded();
    // Clearing lastSelectedIndexPath leaves no row marked, and the save then chooses Chinese.
    languages->lastSelectedIndexPath.reset();
    languages->selectSaveButton();
    EXPECT_EQ(Language::getLanguage(), "zh");
}

TEST_F(OlderSettingsTest, TheVersionPageShowsTheIconAndKeepsItsLabelAside) {
    auto screen = push(std::make_shared<VersionViewController>());
    EXPECT_EQ(driver->title(), "版本信息");
    EXPECT_EQ(screen->iconImageView->frame(), ui::Rect(120, 40, 80, 80));
    EXPECT_EQ(screen->iconImageView->image()->name(), "icon_banbenxinxi_icon");
    EXPECT_EQ(screen->versionLabel->frame(), ui::Rect(80, 125, 160, 30));
    // The version label has a frame but is never added to any view.
    EXPECT_FALSE(screen->versionLabel->superview());
}
