// The member centre tab: its header, its figures and where its rows lead.
#include "MemberScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/widgets/MyQNTableViewCell.h"
#include "member/MyQNViewController.h"
#include "member/company/My5TMembersManagementViewController.h"

using nlohmann::json;
using testsupport::Reply;

// Tests the member centre tab on MemberScreenFixture. SetUp answers the days, balance, notices and
// members services before any screen opens, so opening the tab while signed in fills all three
// header figures. openedBy() runs one tap, reads the top screen's name, pops back and settles, so
// every row and button can be tried in turn from the same tab. Screens are opened by name, and the
// subclass that turns off registersStandIns() shows what happens when nothing is registered under
// a name.
class MemberCentreScreenTest : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        // These answers give the expected header: 106 days, a balance of 1280.50 and three message
        // objects counted as 3.
        gateway.onService("QN_APP_RENT_TIP_INFO_QRY", Reply::envelope({{"day", "106"}}));
        gateway.onService("QN_APP_PERSON_ACCOUNT", Reply::envelope({{"account_val", "1280.50"}}));
        gateway.onService(
            "QN_APP_MESSAGE_LIST",
            Reply::envelope(
                {{"messages", json::array({json::object(), json::object(), json::object()})}}));
        // Members are asked for only when the members list opens.
        gateway.onService("QN_APP_MEMBER_INFO", Reply::envelope({{"members", json::array()}}));
    }

    std::shared_ptr<MyQNViewController> open() {
        return push(std::make_shared<MyQNViewController>());
    }

    static std::string text(const std::shared_ptr<ui::Label>& label) { return label->text(); }
    std::string rowTitle(MyQNViewController& screen, int row) {
        // Rows below the fold are asked of the screen as the table would ask.
        auto cell = std::dynamic_pointer_cast<MyQNTableViewCell>(
            screen.cellForRow(*screen.qnTableView, {0, row}));
        return cell ? cell->contentLable->text() : "(no row)";
    }
    bool shown(MyQNViewController& screen, int tag) {
        // The header parts are subviews of loginButton found by tag, and shown means not hidden.
        return !screen.loginButton->viewWithTag(tag)->isHidden();
    }

    // Taps the row (or the named view) and answers the top screen's class or stand-in name,
    // then goes back.
    std::string openedBy(const std::function<void()>& tap) {
        tap();
        settle();
        // The name is read before popping, while the opened screen is still on top.
        std::string name = topName();
        navigation->popViewController(false);
        settle();
        return name;
    }
};

TEST_F(MemberCentreScreenTest, SignedOutTheHeaderWelcomesAndEveryRowLeadsToTheLogin) {
    QNLoginStatus::sharedInstance().logout();
    auto screen = open();
    EXPECT_EQ(screen->title(), "个人中心");
    EXPECT_TRUE(shown(*screen, MyQNViewController::kWelcomeTag));
    EXPECT_TRUE(shown(*screen, MyQNViewController::kLoginTag));
    EXPECT_FALSE(shown(*screen, MyQNViewController::kMemberStripTag));
    EXPECT_EQ(text(screen->remainDaysLabel), "暂无数据");
    EXPECT_EQ(text(screen->balanceLabel), "暂无数据");
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息");
    EXPECT_EQ(gateway.requestCount(), 0u) << "nothing is asked without a member";

    // While signed out, all eight rows and the three header buttons open the login.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(openedBy([&] {
                      screen->qnTableView->tapRow({0, row});
                  }),
                  "QNLoginViewController")
            << row;
    }
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("enterButton").ok()); }),
              "QNLoginViewController");
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("accountButton").ok()); }),
              "QNLoginViewController");
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("loginButton").ok()); }),
              "QNLoginViewController");
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("settingButton").ok()); }),
              "MyQNSettingViewController")
        << "settings need no member";
}

// Signed in, the member strip replaces the welcome and login parts, and the message row carries
// the count in parentheses.
TEST_F(MemberCentreScreenTest, SignedInTheHeaderShowsTheMemberTheDaysTheBalanceAndTheNoticeCount) {
    auto screen = open();
    EXPECT_FALSE(shown(*screen, MyQNViewController::kWelcomeTag));
    EXPECT_FALSE(shown(*screen, MyQNViewController::kLoginTag));
    EXPECT_TRUE(shown(*screen, MyQNViewController::kMemberStripTag));
    auto name = std::dynamic_pointer_cast<ui::Label>(
        screen->loginButton->viewWithTag(MyQNViewController::kNameTag));
    EXPECT_EQ(name->text(), "账号信息：演示会员");
    EXPECT_EQ(text(screen->remainDaysLabel), "(还有106天到期)");
    EXPECT_EQ(text(screen->balanceLabel), "(余额1280.50元)");
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息(3)");
    EXPECT_EQ(rowTitle(*screen, 6), "成员管理");

    auto balance = gateway.lastRequest("QN_APP_PERSON_ACCOUNT");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->path, testsupport::FakeGateway::kOauthRoute);
    // value() with a default makes a missing token fail as a mismatch instead of throwing.
    EXPECT_EQ(balance->json.value("oauth_token", ""), "member-token");
    EXPECT_EQ(balance->header("oauth_token"), "member-token");
    auto notices = gateway.lastRequest("QN_APP_MESSAGE_LIST");
    ASSERT_TRUE(notices);
    // user_id is sent as the number 10001, not as text.
    EXPECT_EQ(notices->json["user_id"], 10001);
    EXPECT_EQ(notices->json.value("oauth_token", ""), "member-token");
    auto days = gateway.lastRequest("QN_APP_RENT_TIP_INFO_QRY");
    ASSERT_TRUE(days);
    EXPECT_FALSE(days->json.contains("oauth_token")) << "the days ask with the header alone";
}

TEST_F(MemberCentreScreenTest, EachRowAndButtonOpensItsScreenByName) {
    auto screen = open();
    // The eight rows in table order; index 6 is members management.
    const std::vector<std::string> expected{"NoticesViewController",
                                            "MyQNMeetingViewController",
                                            "MyQNShortRentViewController",
                                            "MyQNLongRentViewController",
                                            "MyQNBookViewController",
                                            "MainFloorManagerViewController",
                                            "My5TMembersManagementViewController",
                                            "RepairReportViewController"};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(openedBy([&] {
                      screen->qnTableView->tapRow({0, row});
                  }),
                  expected[static_cast<size_t>(row)]);
    }
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("enterButton").ok()); }),
              "MyQNEnterViewController");
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("accountButton").ok()); }),
              "MyQNOrderAccountViewController");
    EXPECT_EQ(openedBy([&] { ASSERT_TRUE(driver->tap("loginButton").ok()); }),
              "UserInfoDetailViewController");

    // openedBy() gives only a name, so row 6 is tapped again and left on top so its class and
    // title can be checked.
    screen->qnTableView->tapRow({0, 6});
    settle();
    auto members = std::dynamic_pointer_cast<My5TMembersManagementViewController>(topScreen());
    ASSERT_TRUE(members);
    EXPECT_EQ(members->title(), "成员管理");
}

// The member centre with nothing registered under the names it opens.
class MemberCentreWithoutScreensTest : public MemberCentreScreenTest {
protected:
    // Returning false leaves every name the tab opens unregistered.
    bool registersStandIns() const override { return false; }
};

TEST_F(MemberCentreWithoutScreensTest, AScreenNobodyRegisteredIsLoggedAndTheTabStays) {
    auto screen = open();
    screen->qnTableView->tapRow({0, 0});
    settle();
    // The tap finds nothing to push, and the tab stays on top.
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(MemberCentreScreenTest, SigningOutClearsTheCountAndTheFiguresWithoutAsking) {
    auto screen = open();
    ASSERT_EQ(rowTitle(*screen, 0), "我的消息(3)");
    // The tab is covered first, so the logout happens while it is hidden and the pop makes it
    // reappear.
    push(std::make_shared<ui::ViewController>());
    QNLoginStatus::sharedInstance().logout();
    gateway.clearRequests();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息");
    EXPECT_EQ(text(screen->remainDaysLabel), "暂无数据");
    EXPECT_EQ(text(screen->balanceLabel), "暂无数据");
    EXPECT_TRUE(shown(*screen, MyQNViewController::kWelcomeTag));
    EXPECT_EQ(gateway.requestCount(), 0u);

    // Another member signs in: the count starts from nothing, not from the last member's.
    gateway.onService("QN_APP_MESSAGE_LIST", Reply::envelope({{"messages", json::array()}}));
    gateway.onService("QN_APP_PERSON_ACCOUNT", Reply::envelope({{"account_val", nullptr}}));
    gateway.onService("QN_APP_RENT_TIP_INFO_QRY", Reply::envelope({{"day", nullptr}}));
    // The colleague has a null name and answers with null values and an empty message list.
    auto colleague = demoRecord();
    colleague["user_id"] = 10002;
    colleague["user_name"] = nullptr;
    signIn(colleague);
    // Covering and uncovering the tab again makes it reappear for the newly signed-in member.
    push(std::make_shared<ui::ViewController>());
    navigation->popViewController(false);
    settle();
    // A count of zero still shows "(0)" for a signed-in member, and the figures are not carried
    // over from the previous member.
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息(0)");
    EXPECT_EQ(text(screen->remainDaysLabel), "暂无数据");
    EXPECT_EQ(text(screen->balanceLabel), "暂无数据");
    auto name = std::dynamic_pointer_cast<ui::Label>(
        screen->loginButton->viewWithTag(MyQNViewController::kNameTag));
    EXPECT_EQ(name->text(), "账号信息：") << "a missing name shows nothing after the caption";
}

// A sign-out while the tab is shown (the news of a changed password, closed over it) shows at
// once, and so does the sign-in that follows.
TEST_F(MemberCentreScreenTest, ASignInChangedWhileTheTabIsShownShowsAtOnce) {
    auto screen = open();
    ASSERT_TRUE(shown(*screen, MyQNViewController::kMemberStripTag));
    gateway.clearRequests();
    QNLoginStatus::sharedInstance().logout();
    // No settle happens before these checks, so the logout alone updates the header, the row title
    // and the figures.
    EXPECT_TRUE(shown(*screen, MyQNViewController::kWelcomeTag));
    EXPECT_TRUE(shown(*screen, MyQNViewController::kLoginTag));
    EXPECT_FALSE(shown(*screen, MyQNViewController::kMemberStripTag));
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息");
    EXPECT_EQ(text(screen->remainDaysLabel), "暂无数据");
    EXPECT_EQ(text(screen->balanceLabel), "暂无数据");
    settle();
    // Even after settling, the sign-out causes no request.
    EXPECT_EQ(gateway.requestCount(), 0u);

    signIn(demoRecord());
    settle();
    // After the sign-in and a settle, the header is refilled and the notices are asked exactly
    // once.
    EXPECT_TRUE(shown(*screen, MyQNViewController::kMemberStripTag));
    EXPECT_EQ(text(screen->remainDaysLabel), "(还有106天到期)");
    EXPECT_EQ(text(screen->balanceLabel), "(余额1280.50元)");
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息(3)");
    EXPECT_EQ(gateway.requestsFor("QN_APP_MESSAGE_LIST").size(), 1u) << "asked once";
}

TEST_F(MemberCentreScreenTest,
       RefusedAnswersKeepTheFiguresAndANoticeAnswerWithoutObjectCountsNone) {
    auto screen = open();
    // These replies are set only after the first open, so the first figures are in place before
    // the refusal and the wrongly shaped answers arrive.
    gateway.onService("QN_APP_RENT_TIP_INFO_QRY", Reply::failure("1001"));
    gateway.onService("QN_APP_PERSON_ACCOUNT", Reply::envelope(json::array()));
    gateway.onService("QN_APP_MESSAGE_LIST", Reply::envelope(json::array({1, 2})));
    push(std::make_shared<ui::ViewController>());
    navigation->popViewController(false);
    auto messages = drainAlerts();
    // Refusal 1001 gives the expired-login alert, and this is the only alert raised.
    EXPECT_EQ(messages, std::vector<std::string>{"您尚未登录或登录已过期，请重新登录"});
    EXPECT_EQ(text(screen->remainDaysLabel), "(还有106天到期)");
    EXPECT_EQ(text(screen->balanceLabel), "(余额1280.50元)");
    // The days keep 106 after the refusal and the balance keeps 1280.50 after the array. The
    // message count drops to 0 because the notices answer is not an object.
    EXPECT_EQ(rowTitle(*screen, 0), "我的消息(0)");
}
