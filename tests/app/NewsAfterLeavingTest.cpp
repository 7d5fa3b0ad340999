// An answer is the member's news of a request they made: its alert shows whether or not the
// screen that sent the request is still there. Only what the alert's button would do to that
// screen is skipped, so closing it leaves the stack the member went on to as it is; what it does
// to the app's shared state still happens (a changed password or phone signs the member out).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccountScreenFixture.h"
#include "RecordingCardPaymentApi.h"
#include "community/notices/NoticesViewController.h"
#include "community/repair/RepairReportViewController.h"
#include "community/scan/OpenDoorViewController.h"
#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/cache/ProjectListData.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/My5TMembersManagementViewController.h"
#include "orders/balances/ConferenceTopupViewController.h"
#include "orders/lists/MemberOrderListViewController.h"
#include "orders/lists/MyQNOrderDetailViewController.h"
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"
#include "orders/payment/PayBillViewController.h"
#include "orders/payment/PaymentType.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "sites/BookTourViewController.h"
#include "ui/TextView.h"

using nlohmann::json;
using testsupport::FakeGateway;
using testsupport::Reply;

namespace {

json site(const char* city, const char* cityId, const char* name, const char* id) {
    return {{"city_name", city}, {"city_id", cityId}, {"project_name", name}, {"project_id", id}};
}

// `is_myself` and `member_level` are the fields the member screens read to tell the signed-in
// administrator ("Y", "1") apart from an ordinary member ("N", "0").
json companyMember(const std::string& id, const std::string& myself, const std::string& level) {
    return {{"member_id", id},        {"member_name", "成员" + id}, {"phone", "13900000000"},
            {"email", "m@quorin.cn"}, {"member_level", level},      {"is_myself", myself}};
}

// An order waiting for payment with `is_cancel` set to "Y". The short-rent case relies on its list
// row being an unpaid cell with a cancel button.
json unpaidOrder() {
    return {{"order_header_id", "OH-U1"},     {"bill_id", "B-U1"},
            {"order_status", "WAIT_FOR_PAY"}, {"is_cancel", "Y"},
            {"order_number", "NO-U1"},        {"order_amount", "350.50"}};
}

}  // namespace

class NewsAfterLeavingTest : public AccountScreenFixture {
protected:
    // Seeds two sites in the same city and selects the second. Screens that read the chosen city
    // and project then find a match in the cached list.
    void SetUp() override {
        AccountScreenFixture::SetUp();
        auto& sites = ProjectListData::shareInstance();
        sites.setProjectListResponseResults(
            json::array({site("北京", "110000", "Quorin 望京中心", "P1101"),
                         site("北京", "110000", "Quorin 国贸大厦", "P1102")}));
        sites.setNowHomePageSelectedCityName("北京");
        sites.setNowHomePageSelectedProjectName("Quorin 国贸大厦");
    }
    // Pushes the screen without letting the loop run: what its view asks when it loads is on
    // its way, not answered.
    template <class T>
    std::shared_ptr<T> pushNow(std::shared_ptr<T> screen) {
        navigation->pushViewController(screen, false);
        return screen;
    }
    // `ASSERT_TRUE` only returns from this helper, so the calling lambda keeps running after a
    // missing field. The failure message carries the screen's text to show what was there instead.
    void setField(const std::string& name, const std::string& text) {
        auto field = driver->findAs<ui::TextField>(name);
        ASSERT_TRUE(field.ok()) << name << "\n" << driver->screenAsText();
        field.value()->setText(text);
    }
};

TEST_F(NewsAfterLeavingTest,
       TheAlertOfAnAnswerShowsAfterItsScreenIsGoneAndItsButtonLeavesTheStack) {
    // `Back` pops only the screen that asked, leaving the plain `before` controller beneath it.
    // `ToRoot` pops everything above `root`.
    enum class Leave { Back, ToRoot };
    struct Case {
        const char* screen;
        // Opens the screen and sends the member's request; its answer has not come yet.
        std::function<std::shared_ptr<ui::ViewController>()> openAndAsk;
        Leave leave;
        const char* service;  // whose answer is `answer`: a service code or a scope step
        Reply answer;
        // Title, message and buttons are each compared exactly. An empty title must therefore
        // really be empty.
        driver::AlertInfo expected;
        // Whether the alert's button signs the member out (a changed password or phone).
        bool signsOut = false;
    };
    // Builds the common expectation: no title, the given message and a single "OK" button.
    auto ok = [](const std::string& message) {
        return driver::AlertInfo{.title = "", .message = message, .buttons = {"OK"}};
    };
    // Sends the change request with empty parameters, straight past the form.
    auto changePassword = [&]() -> std::shared_ptr<ui::ViewController> {
        auto screen = push(std::make_shared<ChangePassWordViewController>());
        screen->changePasswordRequestWithParameters(json::object());
        return screen;
    };
    // Fills phone, code and two matching passwords before submitting. Two cases share this setup
    // and differ only in the answer.
    auto resetPassword = [&]() -> std::shared_ptr<ui::ViewController> {
        auto screen = push(std::make_shared<QNResetPasswordViewController>());
        screen->textfieldPhone->setText("13800138000");
        screen->textfieldVerifyCode->setText("123456");
        screen->textfieldPassword->setText("abc12345");
        screen->textfieldPasswordConfirm->setText("abc12345");
        screen->onSubmit();
        return screen;
    };
    // The administrator's list, and a menu button of the ordinary member's row (0: make an
    // administrator, 1: remove).
    auto membersMenu = [&](int menu) {
        return [&, menu]() -> std::shared_ptr<ui::ViewController> {
            // Lists the signed-in administrator M1 first and the ordinary member M2 second.
            // `menuChooseIndex(1, menu)` therefore acts on M2's row.
            gateway.onService(
                "QN_APP_MEMBER_INFO",
                Reply::envelope({{"members", json::array({companyMember("M1", "Y", "1"),
                                                          companyMember("M2", "N", "0")})}}));
            auto screen = push(std::make_shared<My5TMembersManagementViewController>());
            screen->menuChooseIndex(1, menu);
            return screen;
        };
    };
    const Case cases[] = {
        {"修改密码, accepted", changePassword, Leave::ToRoot, "QN_APP_PWD_CHANGE",
         Reply::envelope("密码已修改，请重新登录"), ok("密码已修改，请重新登录"), true},
        {"修改密码, a wrong old password", changePassword, Leave::Back, "QN_APP_PWD_CHANGE",
         Reply::failure("1002"), ok("账号或密码错误")},
        {"更换绑定手机, accepted",
         [&] {
             // The code request is answered with success before row 0's button is pressed. The
             // phone change that follows is the only request left open.
             gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
             auto screen = push(std::make_shared<ChangePhoneViewController>());
             setField("changeTextFiled0", "13700000000");
             screen->selectedCellButtonInCellRow(0);
             setField("changeTextFiled1", "123456");
             screen->commitPhoneNumberChange();
             return screen;
         },
         Leave::Back, "QN_APP_USERINFO_CHANGE", Reply::envelope("手机号已更换，请重新登录"),
         ok("手机号已更换，请重新登录"), true},
        {"个人资料, saved",
         [&] {
             // Scripts the profile the screen loads, so the save sends a full record.
             gateway.onService("QN_APP_USER_INFO", Reply::envelope(demoRecord()));
             auto screen = push(std::make_shared<UserInfoDetailViewController>());
             screen->submitUserInfoChange();
             return screen;
         },
         Leave::ToRoot, "QN_APP_USERINFO_CHANGE", Reply::envelope("保存成功"), ok("保存成功")},
        {"手机注册, refused",
         [&] {
             auto screen = push(std::make_shared<QNRegisterViewController>());
             screen->textfieldPhone->setText("13800138000");
             screen->textfieldVerifyCode->setText("123456");
             screen->textfieldPassword->setText("abc12345");
             screen->onRegister();
             return screen;
         },
         Leave::Back, "QN_APP_USER_REG", Reply::failure("1004"), ok("1004")},
        {"重置密码, not delivered", resetPassword, Leave::Back, "QN_APP_PWD_RESET",
         Reply::text("<h1>down</h1>", "text/html", 500), ok("无法读取服务器的回答")},
        {"重置密码, accepted", resetPassword, Leave::ToRoot, "QN_APP_PWD_RESET",
         Reply::envelope("密码已重置"), ok("密码已重置")},
        {"登录, refused",
         [&] {
             // The login goes through a `getCode` scope step first, which is scripted here. The
             // loop scripts `getAccessToken` as the step left unanswered.
             gateway.onScope("getCode", Reply::json({{"code", "C0DE"}}));
             auto screen = push(std::make_shared<QNLoginViewController>());
             screen->onLoginClick();
             return screen;
         },
         Leave::Back, "getAccessToken", Reply::failure("1002"), ok("账号或密码错误")},
        {"意见反馈, thanked",
         [&] {
             auto screen = push(std::make_shared<MyQNFeedbackViewController>());
             screen->contentTextView->setText("打印机卡纸");
             screen->buttonAction();
             return screen;
         },
         Leave::Back, "QN_APP_SUGGEST", Reply::envelope("感谢您的反馈"), ok("感谢您的反馈")},
        {"预约参观, booked",
         [&] {
             gateway.onService("QN_APP_SET_VALUE", Reply::envelope(json::array()));
             auto screen = push(std::make_shared<BookTourViewController>());
             screen->commitProjetVisitRequest();
             return screen;
         },
         Leave::ToRoot, "QN_APP_PROJECT_VISIT", Reply::envelope("预约成功，我们将尽快与您联系"),
         ok("预约成功，我们将尽快与您联系")},
        {"充值, refused",
         [&] {
             // The balance is set before the screen is pushed, and only then is the next button
             // pressed.
             auto screen = std::make_shared<ConferenceTopupViewController>();
             screen->topupAccountWithBalance(json("100.00"), true);
             push(screen);
             screen->selectNextButton();
             return screen;
         },
         Leave::Back, "QN_APP_SCORE_RECHARGE", Reply::failure("3001"), ok("您没有权限进行此操作")},
        {"支付方式, paid from the balance",
         [&] {
             // Validation answers "Y" so that the payment goes on to the account-pay service. Its
             // `pay_info` text becomes the alert's title, with an empty message.
             gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
             auto screen = push(std::make_shared<PaymentMethodViewController>());
             screen->getPayInfoByType(PaymentType::kPersonalAccount, "BL90");
             return screen;
         },
         Leave::Back,
         "QN_APP_ACCOUNT_PAY",
         Reply::envelope({{"pay_info", "支付成功，已从个人资金账户支付￥100.00"}}),
         {.title = "支付成功，已从个人资金账户支付￥100.00", .message = "", .buttons = {"确定"}}},
        {"支付, paid by card",
         [&] {
             // The card API is set to report "success" and stays current for this case. The
             // expected alert is the one shown after the card step, once `QN_APP_PAY` returns a
             // `tn`.
             auto card = std::make_shared<testsupport::RecordingCardPaymentApi>();
             card->result = "success";
             CardPaymentApi::setCurrent(card);
             gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
             auto screen = std::make_shared<PayBillViewController>();
             screen->setBillDictionary(
                 {{"bill_id", "BL90"}, {"order_num", "CZ1"}, {"order_amount", "100.00"}});
             push(screen);
             screen->getPayInfoByType(PaymentType::kUnionPay, "BL90");
             return screen;
         },
         Leave::ToRoot,
         "QN_APP_PAY",
         Reply::envelope({{"tn", "TN1"}}),
         {.title = "支付成功", .message = "", .buttons = {"确定"}}},
        {"支付方式, the order refused",
         [&] {
             // The quick-order request goes out before the screen is on the stack. `pushNow` then
             // adds it without running the loop.
             auto screen = std::make_shared<PaymentMethodViewController>();
             screen->requestQuickOrderDataWithParameters({{"workbench_id", "W110101"}});
             return pushNow(screen);
         },
         Leave::ToRoot, "QN_APP_QUICK_ORDER", Reply::failure("2002"), ok("没有空余的工位或会议室")},
        {"我的短租, a cancel refused",
         [&] {
             gateway.onService("QN_APP_SET_VALUE", Reply::envelope(json::array()));
             gateway.onService("QN_APP_ORDER_LIST",
                               Reply::envelope({{"orders", json::array({unpaidOrder()})}}));
             // The order list is scripted with one unpaid order, so row 0 is an unpaid cell. Its
             // cancel is tapped and the confirmation answered with 确定 here. That way the only
             // alert still to come is the one for the change request, and the check that nothing
             // was told yet holds.
             auto screen = push(std::make_shared<MyQNShortRentViewController>());
             auto row = std::dynamic_pointer_cast<MyQNOrderUnpaidTableViewCell>(
                 screen->list()->table->cellForRowAtIndexPath({0, 0}));
             EXPECT_TRUE(row && driver->tap(row->cancelButton).ok());
             settle();
             EXPECT_TRUE(driver->answerAlert("确定").ok());
             return screen;
         },
         Leave::Back, "QN_APP_ORDER_CHANGE", Reply::failure("2001"), ok("记录不存在")},
        {"订单详情, a cancel refused",
         [&] {
             gateway.onService("QN_APP_SET_VALUE", Reply::envelope(json::array()));
             auto screen = std::make_shared<MyQNOrderDetailViewController>();
             screen->bill_id = "B-U1";
             push(screen);
             // A bare button with tag 1 is what this case hands to `payAction` to reach the cancel
             // and its confirmation.
             ui::Button cancel;
             cancel.setTag(1);
             screen->payAction(cancel);
             settle();
             EXPECT_TRUE(driver->answerAlert("确定").ok());
             return screen;
         },
         Leave::ToRoot, "QN_APP_ORDER_CHANGE", Reply::failure("2001"), ok("记录不存在")},
        {"成员管理, made an administrator", membersMenu(0), Leave::Back, "QN_APP_MEMBER_ADD_CHANGE",
         Reply::envelope("ok"), ok(My5TMembersManagementViewController::kMadeAdministratorMessage)},
        {"成员管理, a removal refused", membersMenu(1), Leave::ToRoot, "QN_APP_MEMBER_REMOVE",
         Reply::failure("3001"), ok("您没有权限进行此操作")},
        {"添加成员, refused",
         [&] {
             gateway.onService("QN_APP_SET_VALUE", Reply::envelope(json::array()));
             auto screen = push(std::make_shared<My5TAddMembersViewController>());
             // Fields 0, 1, 2 and 4 are typed, the same fields the road test fills. The refusal is
             // the gateway's answer to what is sent.
             for (auto [name, text] : {std::pair{"addMemberField0", "李雷"},
                                       std::pair{"addMemberField1", "13812345678"},
                                       std::pair{"addMemberField2", "li.lei@quorin.cn"},
                                       std::pair{"addMemberField4", "E12345678"}}) {
                 EXPECT_TRUE(driver->type(name, text).ok()) << name;
             }
             screen->rightButtonAction();
             return screen;
         },
         Leave::Back, "QN_APP_MEMBER_ADD_CHANGE", Reply::failure("1005"),
         ok("必填项为空或格式不正确")},
        {"成员详情, a removal refused",
         [&] {
             // The card shows M2 with `isAdmin` set, so `removeUser` sends the removal.
             auto screen = std::make_shared<My5TMemberManagementDetailViewController>();
             screen->myDict = companyMember("M2", "N", "0");
             screen->isAdmin = true;
             push(screen);
             screen->removeUser();
             return screen;
         },
         Leave::Back, "QN_APP_MEMBER_REMOVE", Reply::failure("3001"), ok("您没有权限进行此操作")},
        {"报修, reported",
         [&] {
             auto screen = push(std::make_shared<RepairReportViewController>());
             screen->submitRepairReport();
             return screen;
         },
         Leave::ToRoot,
         RepairReportViewController::kReportService,
         Reply::envelope("报修单号 R0001"),
         {.title = "", .message = "报修单号 R0001", .buttons = {"确定"}}},
        {"扫码开门, opened",
         [&] {
             // The door request is sent as the view loads. The screen is pushed with `pushNow` and
             // the case checks the view loaded, so the request is out but still unanswered.
             auto screen = pushNow(
                 std::make_shared<OpenDoorViewController>(json{{"pid", "12"}, {"did", "3"}}));
             EXPECT_TRUE(screen->isViewLoaded()) << "the door is asked for as the page loads";
             return screen;
         },
         Leave::Back,
         OpenDoorViewController::kService,
         Reply::envelope("正门已打开"),
         {.title = "成功", .message = "正门已打开", .buttons = {"关闭"}}},
        {"消息通知, deleted",
         [&] {
             // One message is listed, and deleting row 0 sends the remove request whose answer the
             // loop scripts.
             gateway.onService(
                 NoticesViewController::kListService,
                 Reply::envelope({{"messages", json::array({{{"message_id", "N1"},
                                                             {"message_title", "标题"},
                                                             {"message_content", "第1条"},
                                                             {"message_time", "2026-01-02"}}})}}));
             auto screen = push(std::make_shared<NoticesViewController>());
             screen->commitEditingStyle(*screen->myTable, ui::TableViewCellEditingStyle::Delete,
                                        {0, 0});
             return screen;
         },
         Leave::Back, NoticesViewController::kRemoveService, Reply::envelope("删除成功"),
         ok("删除成功")},
    };
    // Each case clears every script and signs in again. A sign-out caused by the previous case's
    // alert does not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        gateway.clearScripts();
        signIn(demoRecord());
        // `getAccessToken` is the only scope step among the services. Every other case scripts a
        // service code.
        if (std::string(c.service) == "getAccessToken") {
            gateway.onScope(c.service, c.answer);
        } else {
            gateway.onService(c.service, c.answer);
        }
        // A plain controller pushed beneath the screen. After a `Back` it must still be on the
        // stack; after `ToRoot` it must be gone.
        auto before = push(std::make_shared<ui::ViewController>());
        // Only a weak reference is kept, so the test itself never holds the screen alive. This is
        // what the expiry check after leaving relies on.
        std::weak_ptr<ui::ViewController> screen = c.openAndAsk();
        ASSERT_FALSE(screen.expired());
        ASSERT_EQ(alert(), std::nullopt) << "nothing told before the member leaves";
        if (c.leave == Leave::Back) {
            navigation->popViewController(false);
        } else {
            navigation->popToRootViewController(false);
        }
        // The scripted answer arrives here, after the screen has already left the stack.
        settle();
        EXPECT_TRUE(screen.expired()) << "nothing keeps the screen that was left";
        auto shown = alert();
        ASSERT_TRUE(shown) << "the member is told";
        EXPECT_EQ(shown->title, c.expected.title);
        EXPECT_EQ(shown->message, c.expected.message);
        EXPECT_EQ(shown->buttons, c.expected.buttons);
        // Even in the cases that sign out, the member is still signed in until the alert's button
        // is pressed.
        EXPECT_TRUE(signedIn()) << "until the member has read it";
        ASSERT_TRUE(driver->answerAlert(shown->buttons.front()).ok());
        settle();
        // Pressing the button must not lead to a second alert.
        EXPECT_EQ(alert(), std::nullopt) << "one alert";
        EXPECT_EQ(signedIn(), !c.signsOut)
            << (c.signsOut ? "its button signs the member out, the screen gone or not"
                           : "the member stays signed in");
        // With `Back`, for example, the stack must be exactly `root` then `before`. Nothing from
        // the answer may push, pop or restore the screen that was left.
        auto stayed = c.leave == Leave::Back
                          ? std::vector<std::shared_ptr<ui::ViewController>>{root, before}
                          : std::vector<std::shared_ptr<ui::ViewController>>{root};
        EXPECT_EQ(navigation->viewControllers(), stayed) << "the stack the member went on to";
        // Clears the stack so the next case starts from `root` alone.
        navigation->popToRootViewController(false);
        settle();
    }
}
