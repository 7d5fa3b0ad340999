// The company members list: who gets the menus and the add button, what the menus send, and
// its pages through failures and reloads.
#include "MemberScreenFixture.h"
#include "core/widgets/TableMenuCell.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/My5TMembersManagementViewController.h"
#include "member/company/MyQNMemberNotAdminTableViewCell.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

class MembersListScreenTest : public MemberScreenFixture {
protected:
    // The first page as the administrator sees it: own row, an ordinary member, another
    // administrator and a row of no known kind.
    static json adminPage() {
        // The viewer's own row (is_myself "Y", level "1") makes the viewer an administrator. Level
        // "9" on the last row belongs to no known kind.
        return json::array({member("M1001", "Y", "1", "演示会员"), member("M1002", "N", "0"),
                            member("M1003", "N", "1"), member("M1099", "N", "9")});
    }

    // Requests are routed by current_page. Absent or empty gets the first array, "2" gets the
    // second, and any other page gets an empty list, which ends the paging. Calling it again
    // installs new pages for later requests, as the step-down test does.
    void answerPages(json first, json second = json::array()) {
        // The arrays are captured by value, so the handler keeps its own copies after answerPages
        // returns.
        gateway.onService("QN_APP_MEMBER_INFO", [first, second](const RecordedRequest& request) {
            std::string page = request.json.value("current_page", "");
            if (page.empty()) return Reply::envelope({{"members", first}});
            if (page == "2") return Reply::envelope({{"members", second}});
            return Reply::envelope({{"members", json::array()}});
        });
    }

    std::shared_ptr<My5TMembersManagementViewController> open() {
        auto screen = std::make_shared<My5TMembersManagementViewController>();
        // titleString is set before push. The screen's title shows it, as the first test checks.
        screen->titleString = "成员管理";
        return push(screen);
    }

    // The add button is recognised by its title on the right bar item.
    static bool hasAddButton(My5TMembersManagementViewController& screen) {
        auto item = screen.navigationItem().rightBarButtonItem();
        return item && item->title() == "添加成员";
    }
    static std::shared_ptr<ui::RefreshHeader> header(My5TMembersManagementViewController& screen) {
        return screen.pullControls.header;
    }
    static std::shared_ptr<ui::RefreshFooter> footer(My5TMembersManagementViewController& screen) {
        return screen.pullControls.footer;
    }
    static std::shared_ptr<ui::TableViewCell> cell(My5TMembersManagementViewController& screen,
                                                   int row) {
        return screen.tableView()->cellForRowAtIndexPath({0, row});
    }
    // The "(no menu cell)" marker tells a cell of another class apart from a menu cell with no
    // buttons. A row of no kind gives the empty vector.
    static std::vector<std::string> menuOf(My5TMembersManagementViewController& screen, int row) {
        auto menu = std::dynamic_pointer_cast<TableMenuCell>(cell(screen, row));
        if (!menu) return {"(no menu cell)"};
        std::vector<std::string> titles;
        for (const auto& button : menu->menuButtons()) titles.push_back(button->currentTitle());
        return titles;
    }
};

TEST_F(MembersListScreenTest, AnAdministratorGetsTheMenusOfEachKindOfRowAndTheAddButton) {
    answerPages(adminPage());
    auto screen = open();
    EXPECT_EQ(screen->title(), "成员管理");
    EXPECT_TRUE(screen->isAdmin());
    EXPECT_TRUE(hasAddButton(*screen));
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 4);
    // The own row offers only the demotion. An ordinary member gets promotion and removal, and
    // another administrator gets demotion and removal.
    EXPECT_EQ(menuOf(*screen, 0), std::vector<std::string>{"取消管理员"});
    EXPECT_EQ(menuOf(*screen, 1), (std::vector<std::string>{"设为管理员", "删除成员"}));
    EXPECT_EQ(menuOf(*screen, 2), (std::vector<std::string>{"取消管理员", "删除成员"}));
    EXPECT_EQ(menuOf(*screen, 3), std::vector<std::string>{}) << "a row of no kind has no menu";

    auto request = gateway.lastRequest("QN_APP_MEMBER_INFO");
    ASSERT_TRUE(request);
    // A first-page request carries no current_page. It has user_id as a number and the token in
    // both the body and the header.
    EXPECT_EQ(request->json["user_id"], 10001);
    EXPECT_EQ(request->json.value("oauth_token", ""), "member-token");
    EXPECT_EQ(request->header("oauth_token"), "member-token");
    EXPECT_FALSE(request->json.contains("current_page"));
    EXPECT_FALSE(header(*screen)->isRefreshing());

    // The add button pushes the add-member form.
    tap("添加成员");
    EXPECT_TRUE(std::dynamic_pointer_cast<My5TAddMembersViewController>(topScreen()));
}

TEST_F(MembersListScreenTest, AnyoneElseGetsPlainCardsAndNoAddButton) {
    struct Case {
        const char* what;
        std::function<void()> script;
    };
    // The viewer is not an administrator in any case: an own row at level "0", no own row, an own
    // level of no known kind, an empty list, a refusal or a 500.
    const Case cases[] = {
        {"own row ordinary",
         [&] {
             answerPages(json::array({member("M1002", "Y", "0"), member("M1001", "N", "1")}));
         }},
        {"own row missing",
         [&] {
             answerPages(json::array({member("M1001", "N", "1"), member("M1003", "N", "1")}));
         }},
        {"own level of no kind", [&] { answerPages(json::array({member("M1002", "Y", "2")})); }},
        {"no company", [&] { answerPages(json::array()); }},
        {"refused", [&] { gateway.onService("QN_APP_MEMBER_INFO", Reply::failure("1001")); }},
        {"no answer", [&] { gateway.onService("QN_APP_MEMBER_INFO", Reply::empty(500)); }},
    };
    for (const auto& c : cases) {
        c.script();
        auto screen = open();
        // Draining the alerts keeps the refusal's alert from leaking into the next case.
        drainAlerts();
        EXPECT_FALSE(screen->isAdmin()) << c.what;
        EXPECT_FALSE(hasAddButton(*screen)) << c.what;
        EXPECT_FALSE(header(*screen)->isRefreshing()) << c.what << ": the pull indicator ends";
        // Every row, if any, must be the plain card cell, never a menu cell.
        for (int row = 0; row < screen->tableView()->numberOfRows(0); ++row) {
            EXPECT_TRUE(
                std::dynamic_pointer_cast<MyQNMemberNotAdminTableViewCell>(cell(*screen, row)))
                << c.what << " row " << row;
        }
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(MembersListScreenTest, TheViewerWhoStepsDownLosesTheMenusAtTheNextReload) {
    answerPages(adminPage());
    auto screen = open();
    ASSERT_TRUE(hasAddButton(*screen));
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::envelope("成员信息已保存"));
    // The reload triggered by the demotion returns the own row at level "0". The screen then drops
    // administrator rights, the add button and the menu cells.
    answerPages(json::array({member("M1001", "Y", "0", "演示会员"), member("M1003", "N", "1")}));
    screen->menuChooseIndex(0, 0);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已取消管理员"});
    EXPECT_FALSE(screen->isAdmin());
    EXPECT_FALSE(hasAddButton(*screen));
    EXPECT_TRUE(std::dynamic_pointer_cast<MyQNMemberNotAdminTableViewCell>(cell(*screen, 0)));

    // A menu still open on an old row is refused without a request.
    gateway.clearRequests();
    // Index 1 is removal and index 0 is the level toggle on row 1. Both are refused locally, each
    // with its own message.
    screen->menuChooseIndex(1, 1);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"您不是管理员，没有权限删除"});
    screen->menuChooseIndex(1, 0);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"您不是管理员，没有权限修改"});
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(MembersListScreenTest, TheToggleSendsTheRowBackWithTheNewLevelAndSaysWhatItDid) {
    answerPages(adminPage());
    auto screen = open();
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::envelope("成员信息已保存"));
    screen->menuChooseIndex(1, 0);
    EXPECT_EQ(ui::ProgressHUD::allFor(*screen->view()).size(), 1u);
    screen->menuChooseIndex(2, 0);
    screen->menuChooseIndex(1, 1);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已设置成管理员"});
    auto changes = gateway.requestsFor("QN_APP_MEMBER_ADD_CHANGE");
    ASSERT_EQ(changes.size(), 1u) << "one action at a time";
    EXPECT_TRUE(gateway.requestsFor("QN_APP_MEMBER_REMOVE").empty());
    const json& body = changes[0].json;
    EXPECT_EQ(body["member_id"], "M1002");
    // The new level is the opposite of the row's "0". The other fields are sent back from the row
    // as they were.
    EXPECT_EQ(body["member_level"], "1");
    EXPECT_EQ(body["version"], "2.1");
    EXPECT_EQ(body["member_name"], "成员M1002");
    EXPECT_EQ(body["phone"], "13900000000");
    EXPECT_EQ(body["email"], "M1002@quorin.cn");
    EXPECT_EQ(body["identity_card_type"], "ID_CARD");
    // identity_card_no is null in the row, so the body leaves it out rather than sending null.
    EXPECT_FALSE(body.contains("identity_card_no")) << "a null value is left out, which keeps it";
    EXPECT_EQ(body["user_id"], 10001);
    EXPECT_EQ(body["oauth_token"], "member-token");
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    // After success the first page is asked again; the last requested page is "".
    EXPECT_EQ(listPagesAsked().back(), "") << "the list reloads";

    // Row 2 is M1003 at level "1" even after the reload, so its toggle sends "0".
    screen->menuChooseIndex(2, 0);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已取消管理员"});
    EXPECT_EQ(gateway.lastRequest("QN_APP_MEMBER_ADD_CHANGE")->json["member_level"], "0");
}

TEST_F(MembersListScreenTest, AfterAnActionTheReloadedListIsFreeOfTheOpenMenusCover) {
    answerPages(adminPage());
    auto screen = open();
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::envelope("成员信息已保存"));
    // Dragging the row 100 pt left opens its swipe menu and puts the screen into editing mode.
    ASSERT_TRUE(driver->dragRow("成员M1002", -100).ok());
    settle();
    ASSERT_TRUE(screen->isEditing());
    ASSERT_TRUE(driver->tapText("设为管理员").ok());
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"已设置成管理员"});
    EXPECT_FALSE(screen->isEditing());
    // The cover added for the open menu must be gone once the action reloads the list.
    EXPECT_FALSE(screen->overLayView()) << "a cover left behind would take every touch";
    // Tapping row 2 and reaching the detail card shows that touches reach the table again.
    screen->tableView()->tapRow({0, 2});
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<My5TMemberManagementDetailViewController>(topScreen()));
}

TEST_F(MembersListScreenTest, RefusedTogglesShowTheCodesTextOrTheRawCode) {
    answerPages(adminPage());
    auto screen = open();
    // A known code shows its text and an unknown code like 4242 shows the code itself. The overlay
    // goes away each time.
    for (auto [code, message] : {std::pair{"3001", "您没有权限进行此操作"}, {"4242", "4242"}}) {
        gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::failure(code));
        screen->menuChooseIndex(2, 0);
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{message});
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    }
    // A 500 on the toggle shows no alert yet still removes the overlay.
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::empty(500));
    screen->menuChooseIndex(2, 0);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{}) << "a failed request is only logged";
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    // The overlay is gone, so the next action runs.
    gateway.onService("QN_APP_MEMBER_REMOVE", Reply::envelope("成员已移除"));
    // Row 1's removal goes through, proving the screen is no longer busy.
    screen->menuChooseIndex(1, 1);
    settle();
    ASSERT_EQ(gateway.requestsFor("QN_APP_MEMBER_REMOVE").size(), 1u);
    EXPECT_EQ(gateway.lastRequest("QN_APP_MEMBER_REMOVE")->json["member_id"], "M1002");
}

TEST_F(MembersListScreenTest, ARowTapOpensTheCardWithTheRecordAndTheRole) {
    for (bool admin : {true, false}) {
        // The non-admin page has the viewer's own row at level "0", so the same tap opens the card
        // in the plain role.
        answerPages(admin ? adminPage()
                          : json::array({member("M1002", "Y", "0"), member("M1001", "N", "1")}));
        auto screen = open();
        screen->tableView()->tapRow({0, 1});
        settle();
        auto detail =
            std::dynamic_pointer_cast<My5TMemberManagementDetailViewController>(topScreen());
        ASSERT_TRUE(detail) << admin;
        EXPECT_EQ(detail->isAdmin, admin);
        // The card receives the very record at row 1 of the screen's data.
        EXPECT_EQ(detail->myDict, screen->dataSource()[1]);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(MembersListScreenTest, AFailedPageIsAskedAgainAndEveryPullIndicatorEnds) {
    json first = json::array();
    // Ten rows fill a page whose size, checked below, is "10". Only the first row is the viewer's
    // own, at level "1".
    for (int i = 0; i < 10; ++i)
        first.push_back(member("M" + std::to_string(2000 + i), i ? "N" : "Y", "1"));
    int attempts = 0;
    gateway.onService("QN_APP_MEMBER_INFO", [&](const RecordedRequest& request) {
        std::string page = request.json.value("current_page", "");
        if (page.empty()) return Reply::envelope({{"members", first}});
        EXPECT_EQ(request.json.value("page_size", ""), "10");
        ++attempts;
        // Page 2 is refused, then fails with a 500, then returns one row. From then on every later
        // page is empty.
        if (attempts == 1) return Reply::failure("1001");
        if (attempts == 2) return Reply::empty(500);
        if (attempts == 3)
            return Reply::envelope({{"members", json::array({member("M3000", "N", "0")})}});
        return Reply::envelope({{"members", json::array()}});
    });
    auto screen = open();
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 10);
    for (int pull = 0; pull < 4; ++pull) {
        ASSERT_TRUE(driver->loadMore("membersTable").ok());
        drainAlerts();
        EXPECT_FALSE(footer(*screen)->isRefreshing()) << "pull " << pull;
    }
    // After two first-page requests, page 2 is asked again after each failure until it succeeds.
    // Page 3 is asked only after that, and its empty reply adds nothing, leaving 10 + 1 = 11 rows.
    EXPECT_EQ(listPagesAsked(), (std::vector<std::string>{"", "", "2", "2", "2", "3"}));
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 11);

    // The pull-down ends on a refusal and on a failed request too, keeping the rows.
    for (Reply reply : {Reply::failure("1001"), Reply::empty(500)}) {
        gateway.onService("QN_APP_MEMBER_INFO", reply);
        // Scrolling to the top lets the pull-down gesture start from the table's top.
        screen->tableView()->setContentOffset({0, 0});
        ASSERT_TRUE(driver->pullToRefresh("membersTable").ok());
        EXPECT_EQ(drainAlerts().size(), 1u);
        EXPECT_FALSE(header(*screen)->isRefreshing());
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 11);
    }
}

TEST_F(MembersListScreenTest, ALoadMoreSentBeforeAReloadAddsNothing) {
    json fresh = json::array({member("M1001", "Y", "1"), member("N1", "N", "0")});
    // Later-page replies are delayed by 0.05 so that the reload's first page lands first.
    gateway.onService("QN_APP_MEMBER_INFO", [&](const RecordedRequest& request) {
        if (request.json.value("current_page", "").empty())
            return Reply::envelope({{"members", fresh}});
        // The old page 2 arrives after the reload's first page.
        return Reply::envelope({{"members", json::array({member("OLD2", "N", "0")})}}).after(0.05);
    });
    auto screen = open();
    // loadMoreData asks for page 2 before the reload. Its late rows must be dropped, the footer
    // must stop and paging must again point at page 2.
    screen->loadMoreData();
    screen->loadNewData();
    settle();
    EXPECT_FALSE(footer(*screen)->isRefreshing());
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(screen->dataSource()[1]["member_id"], "N1");
    EXPECT_EQ(screen->paging().nextPage(0), 2);
}

TEST_F(MembersListScreenTest, SignedOutNothingIsAskedAndThePullEnds) {
    // When signed out, opening the screen, pulling down and loading more send no request. Both
    // indicators still end and no add button appears.
    QNLoginStatus::sharedInstance().logout();
    answerPages(adminPage());
    auto screen = open();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_FALSE(header(*screen)->isRefreshing());
    EXPECT_FALSE(hasAddButton(*screen));
    ASSERT_TRUE(driver->loadMore("membersTable").ok());
    settle();
    EXPECT_FALSE(footer(*screen)->isRefreshing());
}
