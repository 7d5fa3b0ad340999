// The company members end to end: the whole app against the demo gateway on loopback, driven
// from the member centre as a person would, as the company's administrator and as an ordinary
// member.
#include <memory>

#include "AskGateway.h"
#include "DemoGatewayShell.h"
#include "core/gateway/ResponseHelper.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"
#include "member/centre/MemberCentreScreens.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/My5TMembersManagementViewController.h"

using nlohmann::json;

// Each test signs in through the app's own login screen inside a `play` script, then checks the
// result by asking the gateway directly as whichever member is signed in.
class MemberCentreRoadTest : public DemoGatewayShell {
protected:
    // Starts signed out, so the first tap on the members row opens the login screen. The script
    // then signs in with `account` and the shared password, comes back to the member centre and
    // taps the row again, ending on the members list. `account` is spliced between two raw
    // strings.
    void openMembersAs(const std::string& account) {
        // The members row lies below the fold of a small phone.
        play(R"(menu "个人中心"
swipe up @qnTableView
tap "成员管理"
expect-title "登录"
type @textfieldUser ")" +
             account + R"("
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-title "个人中心"
swipe up @qnTableView
tap "成员管理"
expect-title "成员管理"
)");
    }

    // Every member of the company as the gateway lists them to the signed-in member.
    json companyMembers() {
        // Reads at most pages 1 to 9 and stops at the first page whose answer has no result or an
        // empty `members` list. Members past page 9 are never counted.
        json all = json::array();
        for (int page = 1; page < 10; ++page) {
            // The `user_id` comes from the current login, so the rows are the ones the gateway
            // shows to that member.
            GatewayAnswer answer = testsupport::askGateway(
                "QN_APP_MEMBER_INFO",
                {{"user_id", QNLoginStatus::sharedInstance().userInfo().value()["user_id"]},
                 {"current_page", std::to_string(page)}});
            const json* results = ResponseHelper::getResultDict(answer);
            // A missing result and a missing list count the same as an empty page.
            const json* rows = results ? foundation::Json::list(*results, "members") : nullptr;
            if (!rows || rows->empty()) break;
            for (const auto& row : *rows) all.push_back(row);
        }
        return all;
    }
    // Returns the first row whose `member_name` matches, or `nullopt`. It fetches every page again
    // on each call, so it always sees the gateway's current state.
    std::optional<json> companyMember(const std::string& name) {
        for (const auto& row : companyMembers()) {
            if (foundation::Json::text(row, "member_name") == name) return row;
        }
        return std::nullopt;
    }

    std::shared_ptr<ui::NavigationController> memberStack() const {
        return shell->contentViewController();
    }
};

TEST_F(MemberCentreRoadTest, TheAdministratorAddsAMemberGrantsAndWithdrawsTheLevelAndRemovesThem) {
    openMembersAs("13800000000");
    play(R"(expect "演示会员"
tap "添加成员"
expect-title "添加成员"
type @addMemberField0 "李雷"
type @addMemberField1 "13812345678"
type @addMemberField2 "li.lei@quorin.cn"
type @addMemberField4 "E12345678"
tap "保存"
expect-title "成员管理"
)");
    auto added = companyMember("李雷");
    ASSERT_TRUE(added) << "the gateway keeps the new member";
    // A member added through the form starts at level "0", the level that the grant later turns
    // into "1".
    EXPECT_EQ((*added)["member_level"], "0");
    EXPECT_EQ((*added)["identity_card_type"], "ID_CARD");
    // The count of 24 after one add means the demo company starts with 23 members, the same number
    // the last test expects when nothing changes.
    EXPECT_EQ(companyMembers().size(), 24u);

    // The new member is the last of 24: on the third page, in sight once a pull finds no fourth.
    play(R"(load-more
load-more
load-more
expect "李雷"
swipe-row "李雷"
tap "设为管理员"
expect-alert "已设置成管理员"
tap "OK"
)");
    EXPECT_EQ((*companyMember("李雷"))["member_level"], "1");

    play(R"(load-more
load-more
load-more
swipe-row "李雷"
tap "取消管理员"
expect-alert "已取消管理员"
tap "OK"
)");
    EXPECT_EQ((*companyMember("李雷"))["member_level"], "0");

    play(R"(load-more
load-more
load-more
swipe-row "李雷"
tap "删除成员"
load-more
load-more
load-more
expect-not "李雷"
)");
    // The member is gone from the gateway and the count is back to its starting value.
    EXPECT_FALSE(companyMember("李雷"));
    EXPECT_EQ(companyMembers().size(), 23u);
}

// The administrator's own card offers no remove button. Cancelling the confirmation keeps the card
// open; confirming it removes the member and returns to the list.
TEST_F(MemberCentreRoadTest, TheAdministratorRemovesAMemberFromTheirCardButNotThemselves) {
    openMembersAs("13800000000");
    play(R"(tap "演示会员"
expect-title "演示会员"
expect-not "删除成员"
back
tap "张伟"
expect-title "张伟"
expect "证件号码  110108199001100306"
tap "删除成员"
expect-alert "确定要删除该成员吗？"
tap "取消"
expect-title "张伟"
tap "删除成员"
tap "确定"
expect-title "成员管理"
expect-not "张伟"
)");
    EXPECT_FALSE(companyMember("张伟"));
    // 22 is one below the 23 members that the first test counts before its add.
    EXPECT_EQ(companyMembers().size(), 22u);
}

TEST_F(MemberCentreRoadTest, EveryScreenTheTabOpensByNameIsRegisteredAsItsOwnClass) {
    auto& registry = ui::ControllerRegistry::shared();
    for (const char* name : MemberCentreScreens::kAll) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(registry.contains(name));
        // Comparing `className` with the name also catches a name that is registered but builds
        // some other screen.
        EXPECT_EQ(registry.make(name)->className(), name);
    }
}

TEST_F(MemberCentreRoadTest, TheTabOpensTheScreensOfTheProgramBehindItsLoginGate) {
    // The `road` delimiter is needed because expected texts such as "(余额1280.50元)" end in `)"`,
    // which would close an unlabelled raw string too early.
    play(R"road(menu "个人中心"
tap "我的预约"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-title "个人中心"
expect "(还有106天到期)"
expect "(余额1280.50元)"
expect "我的消息(10)"
tap "我的消息(10)"
expect-title "消息通知"
back
tap "我的会议"
expect-title "我的会议"
back
tap "我的短租"
expect-title "我的短租"
back
tap "我的长租"
expect-title "我的长租"
back
tap "我的预约"
expect-title "我的预约"
back
tap @enterButton
expect-title "我的入驻"
back
tap @accountButton
expect-title "我的账号"
back
tap "我的经理"
expect-title "我的经理"
back
swipe up @qnTableView
tap "快速报修"
expect-title "报修"
back
tap @loginButton
expect-title "个人资料"
back
tap @settingButton
expect-title "功能设置"
)road");
}

TEST_F(MemberCentreRoadTest, AnOrdinaryMemberSeesNoMenusAndTheGatewayRefusesThemAnyway) {
    openMembersAs("13900000002");
    // The cast fails, and the assert stops the test, unless the screen on top is really the
    // members list.
    auto list = std::dynamic_pointer_cast<My5TMembersManagementViewController>(
        memberStack()->topViewController());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isAdmin());
    // Ten rows is the first page of the list.
    EXPECT_EQ(list->dataSource().size(), 10u);
    play(R"(expect-not "添加成员"
swipe-row "演示会员"
expect-not "删除成员"
expect-not "设为管理员"
tap "演示会员"
expect-title "演示会员"
expect-not "删除成员"
back
)");

    // Past the screens: the form and the card sent as if the member administered the company.
    auto form = std::make_shared<My5TAddMembersViewController>();
    // The form is pushed straight onto the stack, bypassing the add button the ordinary member
    // cannot see. This way the refusal comes from the gateway alone.
    memberStack()->pushViewController(form, false);
    play(R"(type @addMemberField0 "韩梅梅"
type @addMemberField1 "13812345679"
type @addMemberField2 "han@quorin.cn"
type @addMemberField4 "E87654321"
tap "保存"
expect-alert "您没有权限进行此操作"
tap "OK"
expect-title "添加成员"
back
)");
    auto card = std::make_shared<My5TMemberManagementDetailViewController>();
    // Uses the second row of the list, which the ten-row check above guarantees exists. `isAdmin =
    // true` makes the card offer removal.
    card->myDict = list->dataSource()[1];
    card->isAdmin = true;
    memberStack()->pushViewController(card, false);
    play(R"(tap "删除成员"
tap "确定"
expect-alert "您没有权限进行此操作"
tap "OK"
)");
    // After the refusal the card stays on top, and nothing navigates away.
    EXPECT_EQ(memberStack()->topViewController(), card);
    // 23 is the starting count, so neither refused request changed the company.
    EXPECT_EQ(companyMembers().size(), 23u) << "nobody was added or removed";
    EXPECT_FALSE(companyMember("韩梅梅"));
}
