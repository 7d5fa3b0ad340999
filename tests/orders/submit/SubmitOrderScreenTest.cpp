// Order submission as a member uses it: the booker's rows, the invoice, the payment plan, the
// checks, the contract and the way on to payment, over the fake gateway.
#include "OrderScreensSupport.h"
#include "ScreenFixture.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/OrderTableInvoiceCell.h"
#include "orders/submit/OrderTableOrderCell.h"
#include "orders/submit/OrderTablePaymentTypeCell.h"
#include "orders/submit/OrderTableUserInfoCell.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "ui/FirstResponder.h"

using namespace orderscreens;

// Each test starts signed in with a desk booking begun, the code tables answered, and fixed
// replies for the contract and the quick order; a test that needs a failing reply sets it before
// opening.
class SubmitOrderScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        startDeskBooking();
        answerCodeTables(gateway);
        gateway.onService("QN_APP_CONTRACT_AGREEMENT",
                          Reply::envelope({{"contract_title", "工位租赁合同"},
                                           {"contract_content", "<p>甲方与乙方</p>"}}));
        gateway.onService("QN_APP_QUICK_ORDER", Reply::envelope({{"order_num", "QN0001"},
                                                                 {"bill_id", "BL1"},
                                                                 {"bill_amount", "5834.00"}}));
    }

    // Makes a fresh screen, hands it the booking before it has a view, and pushes it, keeping it
    // in `screen` for the helpers below.
    std::shared_ptr<SubmitOrderViewController> open(BookedOrderData data = deskBooking()) {
        screen = std::make_shared<SubmitOrderViewController>();
        screen->loadOrderTableViewWithOrderData(std::move(data));
        return push(screen);
    }

    template <class Cell>
    std::shared_ptr<Cell> cell(int section, int row) {
        // Each lookup scrolls to the row and lets the loop settle before asking for the cell, so
        // rows out of sight are reached; the cast gives null for another kind of cell.
        auto& table = *screen->orderTableView();
        table.scrollToRow({section, row}, ui::TableViewScrollPosition::Middle, false);
        settle();
        return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath({section, row}));
    }

    // Taps the row's field and types, leaving the field still being edited.
    void typeInto(int row, const std::string& text) {
        // The field is cleared by deleting backward first, so the typed text replaces what was
        // there.
        auto field = cell<OrderTableUserInfoCell>(0, row)->insertTextField();
        while (!field->text().empty()) field->deleteBackward();
        ASSERT_TRUE(driver->typeInto(field, text).ok());
    }

    // The footer's button, scrolled into sight and tapped.
    void tapFooter(const std::string& title) {
        auto& table = *screen->orderTableView();
        // The footer's buttons sit below the last section, so the table is scrolled to its end
        // before the button is tapped by title.
        table.setContentOffset(table.maximumContentOffset());
        settle();
        tap(title);
    }

    std::string shownAmount(int row) {
        // Section 4 holds the amounts: row 0 is the total and row 1 what is to be paid, each label
        // led by its title.
        return cell<OrderTableAmountClassCell>(4, row)->amountLabel()->text();
    }

    std::shared_ptr<SubmitOrderViewController> screen;
};

TEST_F(SubmitOrderScreenTest, TheBookingHandedOverIsWhatTheScreenShowsAndSends) {
    open();
    EXPECT_EQ(driver->title(), "提交订单");
    // The default plan is one-off, so the total and the amount to pay are both ¥12500.00.
    EXPECT_EQ(shownAmount(0), "总金额   ¥12500.00");
    EXPECT_EQ(shownAmount(1), "应付金额   ¥12500.00");
    auto order = cell<OrderTableOrderCell>(2, 0);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->projectLabel->text(), "望京中心");
    EXPECT_EQ(order->rentLabel->text(), "租金    ￥4000.00");
    EXPECT_EQ(order->checkInLabel->text(), "入驻    2026-03-11");
    // The booker's rows come from the member's record, the identity type from the gateway.
    auto name = cell<OrderTableUserInfoCell>(0, 1);
    EXPECT_EQ(name->titleLabel()->text(), "姓名");
    EXPECT_EQ(name->insertTextField()->text(), "张三");
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 2)->pickerLabel()->text(), "身份证");
    EXPECT_EQ(screen->orderTableView()->rectForRow({0, 4}).height(), 0) << "a person's period";
}

TEST_F(SubmitOrderScreenTest, ABookingStartedMeanwhileChangesNothingOfThisOrder) {
    open();
    // Another stack starts a meeting-room booking while this order waits.
    auto& shared = BookStationShareData::shareInstance();
    shared.setStationProductType(MeetingRoom);
    shared.setBookStationMonths(1);
    shared.setTotalRentPrice(0);
    ProjectListData::shareInstance().setNowHomePageSelectedProjectName("国贸大厦");

    // Every row is rebuilt on reload. The screen still uses the lease, months and rent it had when
    // it opened, so the plan row stays and the amounts are the three-month desk's.
    screen->orderTableView()->reloadData();
    settle();
    auto plan = cell<OrderTablePaymentTypeCell>(3, 0);
    ASSERT_TRUE(plan) << "the three-month lease still pays by the month";
    screen->changePaymentTypeWithSelectedTypeNum(1);
    settle();
    EXPECT_EQ(shownAmount(1), "应付金额   ¥5834.00");
    EXPECT_EQ(cell<OrderTablePaymentTypeCell>(3, 0)->everyMonthPayPriceLabel()->text(), "¥3333.33");
    EXPECT_EQ(cell<OrderTableOrderCell>(2, 0)->projectLabel->text(), "望京中心");
    // false asks for the order variant, which carries the number of periods.
    auto sent = screen->makeRqeuestParametersIsForContractAgreement(false);
    EXPECT_EQ(sent["temp"], "N");
    EXPECT_EQ(sent["order_category"], "HOUSE_OR_STATION");
    EXPECT_EQ(sent["workbench_id"], "W110101");
    EXPECT_EQ(sent["payment_period_number"], "3");
    EXPECT_EQ(sent["payment_period_type"], "INSTALLMENT");
}

TEST_F(SubmitOrderScreenTest, ThePlanPickerShowsTheFirstMonthAndBackTheTotal) {
    open();
    auto plan = cell<OrderTablePaymentTypeCell>(3, 0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->paymentTypeButton()->currentTitle(), "一次性支付");
    {
        auto tapped = driver->tap(plan->paymentTypeButton());
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
    }
    // Picking the monthly plan makes both amount rows show the first month's ¥5834.00. It also
    // shows the plan's detail with 3 periods and grows the row to 120.
    pick("按月支付");
    EXPECT_TRUE(screen->paymentPlan().isInstallments());
    EXPECT_EQ(shownAmount(0), "总金额   ¥5834.00");
    EXPECT_EQ(shownAmount(1), "应付金额   ¥5834.00");
    plan = cell<OrderTablePaymentTypeCell>(3, 0);
    EXPECT_FALSE(plan->paymentTypeDetailView()->isHidden());
    EXPECT_EQ(plan->installmentsNumLabel()->text(), "3 期");
    EXPECT_EQ(screen->orderTableView()->rectForRow({3, 0}).height(), 120);

    // Going back to index 0 restores the whole amount to pay.
    screen->changePaymentTypeWithSelectedTypeNum(0);
    settle();
    EXPECT_EQ(shownAmount(1), "应付金额   ¥12500.00");
}

TEST_F(SubmitOrderScreenTest, OneMonthATemporaryDeskAndAMeetingRoomHaveNoPlan) {
    struct Case {
        int32_t type;
        int64_t months;
    };
    // The meeting room is given 0 months. In each case the plan section has no rows and the order
    // goes out as one payment in one period.
    for (const Case& c : {Case{OpenStation, 1}, Case{TempOffice, 3}, Case{MeetingRoom, 0}}) {
        SCOPED_TRACE(c.type);
        // The type is set over the new booking before open, since changes after opening do not
        // reach the screen.
        startDeskBooking(c.months);
        BookStationShareData::shareInstance().setStationProductType(c.type);
        open();
        EXPECT_EQ(screen->orderTableView()->numberOfRows(3), 0);
        auto sent = screen->makeRqeuestParametersIsForContractAgreement(false);
        EXPECT_EQ(sent["payment_period_type"], "ALL");
        EXPECT_EQ(sent["payment_period_number"], "1");
        // The screen is popped before the next case opens another.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(SubmitOrderScreenTest, AFieldStillBeingEditedCountsForTheContractAndSurvivesASwitch) {
    open();
    // Typed, not yet ended with Done: the contract row takes the name as it stands.
    typeInto(1, "李四");
    // The contract request also carries the shown amount and the member's id.
    tapFooter("Quorin 租赁合同");
    auto asked = gateway.lastRequest("QN_APP_CONTRACT_AGREEMENT");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->json["customer"], "李四");
    EXPECT_EQ(asked->json["order_amount"], "¥12500.00");
    EXPECT_EQ(asked->json["user_id"], "U1001");
    ASSERT_TRUE(driver->goBack().ok());
    settle();

    // Typing the name and switching to the company before Done: the name stays the person's.
    typeInto(1, "王五");
    // Tapping the company while the name is still being edited must leave that edit in the
    // person's rows.
    tap("公司");
    EXPECT_FALSE(screen->contactForm()->nowIsPersonalInfo());
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 1)->insertTextField()->text(),
              "北京星河互动科技有限公司");
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 4)->titleLabel()->text(), "联系人");
    tap("个人");
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 1)->insertTextField()->text(), "王五");
}

TEST_F(SubmitOrderScreenTest, ChecksComeBeforeTheContractAndTheContractBeforeTheOrder) {
    // The code tables fail with 9001, so opening raises two alerts and loads no identity type.
    gateway.onService("QN_APP_SET_VALUE", Reply::failure("9001"));
    open();
    EXPECT_EQ(drainAlerts(), (std::vector<std::string>{"未知的服务", "未知的服务"}));
    tapFooter("下一步");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请完善信息"}) << "no identity type yet";
    // A failed check stops before the contract is asked for.
    EXPECT_FALSE(gateway.lastRequest("QN_APP_CONTRACT_AGREEMENT"));

    // A second screen, opened after the code tables are answered again, gets its identity types.
    navigation->popViewController(false);
    answerCodeTables(gateway);
    open();
    typeInto(5, "1380000000");
    tapFooter("下一步");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请输入正确的手机号码"});
    typeInto(5, "13800000000");
    tapFooter("下一步");
    // With a valid phone the checks pass, but the order still waits for the contract to be agreed.
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请先阅读并同意租赁合同"});
    EXPECT_EQ(topScreen(), screen);

    // Agreeing (a short contract counts as read) opens the way to the order.
    tapFooter("Quorin 租赁合同");
    tap("我同意");
    EXPECT_EQ(topScreen(), screen);
    EXPECT_TRUE(screen->isAgreeContract());
    EXPECT_TRUE(screen->agreeContractSelectedImageView()->isHighlighted());
    // The order now goes to the OAuth route and the payment screen opens. The order variant
    // carries the period number, "1" for the default one-off plan, and no order_amount.
    tapFooter("下一步");
    auto payment = std::dynamic_pointer_cast<PaymentMethodViewController>(topScreen());
    ASSERT_TRUE(payment);
    auto ordered = gateway.lastRequest("QN_APP_QUICK_ORDER");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(ordered->json["payment_period_number"], "1");
    EXPECT_FALSE(ordered->json.contains("order_amount"));
    EXPECT_EQ(ordered->json["identity_type"], "ID_CARD");
}

TEST_F(SubmitOrderScreenTest, TheInvoiceShowsTheTypeThatWillBeSent) {
    open();
    // Tapped by its text as a script taps it: the switch turns, not the row around it.
    auto tapped = driver->tapText("invoiceSwitch: off");
    ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
    settle();
    auto invoice = cell<OrderTableInvoiceCell>(1, 0);
    // Turning the invoice on picks the first type and shows the member's name.
    EXPECT_TRUE(invoice->invoiceSwitch()->isOn());
    EXPECT_EQ(invoice->invoiceTypeButton()->currentTitle(), "普通发票");
    EXPECT_EQ(invoice->userNameLabel()->text(), "张三");
    ASSERT_TRUE(driver->tap(invoice->invoiceTypeButton()).ok());
    pick("增值税专用发票");

    // Off and on again: the type chosen is still the one shown and the one sent.
    tapView(cell<OrderTableInvoiceCell>(1, 0)->invoiceSwitch());
    EXPECT_EQ(screen->makeRqeuestParametersIsForContractAgreement(false)["invoice_type"], "");
    tapView(cell<OrderTableInvoiceCell>(1, 0)->invoiceSwitch());
    EXPECT_EQ(cell<OrderTableInvoiceCell>(1, 0)->invoiceTypeButton()->currentTitle(),
              "增值税专用发票");
    auto sent = screen->makeRqeuestParametersIsForContractAgreement(false);
    EXPECT_EQ(sent["invoice"], "Y");
    EXPECT_EQ(sent["invoice_type"], "SPECIAL");
}

TEST_F(SubmitOrderScreenTest, TheIdentityTypeIsPickedFromTheKindsOwnList) {
    open();
    {
        // Tapping the identity type row by its label opens the picker with the person's list.
        auto tapped = driver->tapText("身份证");
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
    }
    pick("护照");
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 2)->pickerLabel()->text(), "护照");
    // true asks for the contract variant, and the identity type goes out as the code of the picked
    // label.
    EXPECT_EQ(screen->makeRqeuestParametersIsForContractAgreement(true)["identity_type"],
              "PASSPORT");
    tap("公司");
    EXPECT_EQ(cell<OrderTableUserInfoCell>(0, 2)->pickerLabel()->text(), "营业执照");
}

TEST_F(SubmitOrderScreenTest, AMeetingRoomRowShowsTheRoomAndWhatIsPaid) {
    // The type is set before open, so the screen lays the row out as a meeting room.
    BookStationShareData::shareInstance().setStationProductType(MeetingRoom);
    open({.orderRows = {{{"project_id", "P1101"},
                         {"conference_id", "M110101"},
                         {"conference_name", "长城厅"},
                         {"conference_capacity", 10},
                         {"pay_amount", "240.00"}}},
          .totalPriceCents = 24000,
          .checkDateDictionary = {"2026-03-12 10:00", "2026-03-12 12:00"}});
    auto row = cell<OrderTableOrderCell>(2, 0);
    // Capacity and room name are joined for the product, the deposit shows as ¥0.0 and check-in
    // keeps its time.
    EXPECT_EQ(row->productTypeLabel->text(), "10 人会议室, 长城厅");
    EXPECT_EQ(row->rentLabel->text(), "租金    ¥240.00");
    EXPECT_EQ(row->depositLabel->text(), "押金    ¥0.0");
    EXPECT_EQ(row->checkInLabel->text(), "入驻 2026-03-12 10:00");
    auto sent = screen->makeRqeuestParametersIsForContractAgreement(true);
    // The room's conference_id goes out as workbench_id.
    EXPECT_EQ(sent["workbench_id"], "M110101");
    EXPECT_EQ(sent["order_category"], "MEETING_ROOM");
    EXPECT_EQ(sent["temp"], "Y");
}

// The contact row is its field's delegate, held weakly: a field kept after its row has gone
// (the keyboard's, say) reports to nobody.
TEST_F(SubmitOrderScreenTest, AContactRowsFieldKeptAfterTheRowReportsToNobody) {
    auto row = OrderTableUserInfoCell::create(ui::TableViewCellStyle::Value1, "1");
    std::shared_ptr<ui::TextField> field = row->insertTextField();
    EXPECT_NE(field->delegate(), nullptr);
    // Dropping this reference ends the row, and the field's weak link to it then reads null.
    row.reset();
    EXPECT_EQ(field->delegate(), nullptr);
}
