// The three pay screens as a member pays on them: the road they share (a way chosen, the overlay
// while the payment runs, back to the root when paid, the ways again when not) and what each
// screen adds (its own ways, the wallet order's subject and amount).
#include <functional>
#include <tuple>

#include "OrderScreensSupport.h"
#include "RecordingCardPaymentApi.h"
#include "RecordingWalletApi.h"
#include "ScreenFixture.h"
#include "WalletKeys.h"
#include "lists/OrderListsSupport.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/payment/PayBillViewController.h"
#include "orders/payment/PayWays.h"
#include "orders/payment/PaymentType.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "ui/ProgressHUD.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Each screen as its opener leaves it, with a bill to pay, and what it should offer and send.
struct AfterOrderSubmission {
    using Screen = PaymentMethodViewController;
    // Used by KindName, so each typed instance of the suite is named after its screen rather than
    // numbered.
    static constexpr const char* kName = "AfterOrderSubmission";
    // The quick order reply is registered before the screen asks for it; its bill_amount is a JSON
    // number, and kTotalFee expects it written back to the cent as 12345678.90.
    static std::shared_ptr<Screen> make(testsupport::FakeGateway& gateway) {
        gateway.onService("QN_APP_QUICK_ORDER", Reply::envelope({{"order_num", "QN1"},
                                                                 {"bill_id", "BL7"},
                                                                 {"bill_amount", 12345678.90}}));
        auto screen = std::make_shared<Screen>();
        screen->requestQuickOrderDataWithParameters({{"workbench_id", "W110101"}});
        screen->loadOrderTableViewWithOrderData(
            orderscreens::deskBooking().orderRows, {"2026-03-11", "2026-06-10"},
            {.stationProductType = OpenStation, .projectName = "望京中心"});
        return screen;
    }
    // Through this accessor and ways(), the typed tests reach each screen's table and pay-way list
    // under one name, whatever the screen calls them.
    static ui::TableView& table(Screen& screen) { return *screen.paymentTableView(); }
    static const std::vector<PayWay>& ways(Screen& screen) { return screen.payTypeArray(); }
    // The ways sit in a different table section on each screen (2 here, 1 and 3 on the others), so
    // the row checks index by this value.
    static constexpr int kWaysSection = 2;
    // The header is matched exactly by findText, leading spaces included.
    static constexpr const char* kHeader = "  选择支付方式";
    // The order here is the order expected in the table; an empty image name means the row must
    // show no image.
    static inline const std::vector<PayWay> kWays = {
        {"支付宝", PaymentType::kAlipay, "alipay"},
        {"银联卡", PaymentType::kUnionPay, "icon_yudongchenggong_yinlian~iphone"},
        {"个人账户余额", PaymentType::kPersonalAccount, ""},
        {"公司账户余额", PaymentType::kCompanyAccount, ""},
    };
    // This bill id, the subject and the fee are looked for in the wallet order text that the third
    // test inspects.
    static constexpr const char* kBillId = "BL7";
    static constexpr const char* kSubject = "望京中心";  // the first booked row's site
    static constexpr const char* kTotalFee = "12345678.90";
};

// The bill is set straight onto the screen, so no gateway reply is needed to open it.
struct TopUpBill {
    using Screen = PayBillViewController;
    static constexpr const char* kName = "TopUpBill";
    static std::shared_ptr<Screen> make(testsupport::FakeGateway&) {
        auto screen = std::make_shared<Screen>();
        // Unlike the quick order, the amount arrives here as a string, yet it must be written to
        // the wallet with the same 12345678.90.
        screen->setBillDictionary(
            {{"bill_id", "BL90"}, {"order_num", "CZ2026001"}, {"order_amount", "12345678.90"}});
        return screen;
    }
    static ui::TableView& table(Screen& screen) { return *screen.billTable(); }
    static const std::vector<PayWay>& ways(Screen& screen) { return screen.payTypeArray(); }
    static constexpr int kWaysSection = 1;
    static constexpr const char* kHeader = "  选择支付方式";
    // Balances do not top up balances.
    static inline const std::vector<PayWay> kWays = {
        {"支付宝", PaymentType::kAlipay, "alipay"},
        {"银联卡", PaymentType::kUnionPay, "icon_yudongchenggong_yinlian~iphone"},
    };
    static constexpr const char* kBillId = "BL90";
    // A fixed subject, not a site name as on the other two screens.
    static constexpr const char* kSubject = "Quorin 充值";
    static constexpr const char* kTotalFee = "12345678.90";
};

// Its fields are filled in directly, as the order lists would leave them before pushing the
// screen.
struct OrderFromTheLists {
    using Screen = MyQNOrderPayWayViewController;
    static constexpr const char* kName = "OrderFromTheLists";
    static std::shared_ptr<Screen> make(testsupport::FakeGateway& gateway) {
        gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(orderlists::order("A")));
        auto screen = std::make_shared<Screen>();
        screen->bill_id = "B-A";
        screen->order_header_id = "OH-A";
        screen->installment_infoString = "";
        screen->myDict = orderlists::order("A");
        return screen;
    }
    static ui::TableView& table(Screen& screen) { return *screen.myTable(); }
    static const std::vector<PayWay>& ways(Screen& screen) { return screen.payWays(); }
    static constexpr int kWaysSection = 3;
    static constexpr const char* kHeader = "    选择支付方式";  // the page's own, further in
    // The page's own words, whatever the interface language.
    static inline const std::vector<PayWay> kWays = {
        {"支付宝支付", PaymentType::kAlipay, "alipay"},
        {"银联支付(支持200余家银行)", PaymentType::kUnionPay,
         "icon_yudongchenggong_yinlian~iphone"},
        {"个人资金账号", PaymentType::kPersonalAccount, ""},
        {"公司资金账号", PaymentType::kCompanyAccount, ""},
    };
    static constexpr const char* kBillId = "B-A";
    static constexpr const char* kSubject = "望京中心";  // the order's site
    // The fee expected from the order that orderlists::order("A") builds and that the screen also
    // holds in myDict.
    static constexpr const char* kTotalFee = "350.50";
};

// Picks which service a way pays through: the two balances go to QN_APP_ACCOUNT_PAY, while every
// other way goes to QN_APP_PAY.
bool isBalance(const std::string& payType) {
    return payType == PaymentType::kPersonalAccount || payType == PaymentType::kCompanyAccount;
}

// Ties the three compared fields into a tuple, so a whole PayWay is checked in one EXPECT_EQ and a
// mismatch prints all three.
auto fields(const PayWay& way) {
    return std::tie(way.payName, way.payType, way.payImage);
}

}  // namespace

// Runs every test once per Kind; each Kind supplies the screen type, how it is opened and the
// values it should show and send.
template <class Kind>
class PayScreensTest : public ScreenFixture {
protected:
    // Signs in, replaces the wallet and card APIs with recording ones, and sets every reply so
    // that a payment succeeds unless a test changes it.
    void SetUp() override {
        ScreenFixture::SetUp();
        orderscreens::signIn();
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        card = std::make_shared<testsupport::RecordingCardPaymentApi>();
        WalletApi::setCurrent(wallet);
        CardPaymentApi::setCurrent(card);
        // 9000 is the status the paid cases treat as success; the second test uses 6001 for a
        // cancel.
        wallet->result = json{{"resultStatus", "9000"}, {"memo", ""}};
        card->result = "success";
        // Y lets the payment go on; the second test answers N to have the bill refused.
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
        gateway.onService("QN_APP_ACCOUNT_PAY", Reply::envelope({{"pay_info", "支付成功"}}));
        // The reply depends on the pay type: union pay gets a transaction number for the card, and
        // anything else gets wallet credentials signed with the test's own private key.
        gateway.onService("QN_APP_PAY", [this](const testsupport::RecordedRequest& request) {
            if (request.json["pay_type"] == PaymentType::kUnionPay) {
                return Reply::envelope({{"tn", "TN1"}});
            }
            return Reply::envelope({{"partner_id", "2088101"},
                                    {"seller_id", "pay@example.com"},
                                    {"return_url", "http://127.0.0.1/notify"},
                                    {"rsa_pri_key", keys.privateKeyText()}});
        });
    }

    // The screen one above the root of its stack, as its opener leaves it.
    void open() {
        // Popping to the root first lets the first test open the screen anew for each way, on the
        // same two-level stack every time.
        navigation->popToRootViewController(false);
        settle();
        // A plain screen between the root and the pay screen, so that returning to the root can be
        // told apart from popping just one screen.
        push(std::make_shared<ui::ViewController>());
        screen = push(Kind::make(gateway));
    }

    // Scrolls to the bottom so the way rows are laid out before being tapped by name.
    void scrollToTheWays() {
        auto& table = Kind::table(*screen);
        table.setContentOffset(table.maximumContentOffset());
        settle();
    }

    void tapWay(const std::string& name) {
        scrollToTheWays();
        tapRow(name);
    }

    // Counts the progress overlays on the screen's view; the tests expect one while the result
    // alert is up and none after a failed try is closed.
    size_t overlays() const { return ui::ProgressHUD::allFor(*screen->view()).size(); }

    // Its private key is what the QN_APP_PAY reply hands to the wallet order, so the signature can
    // be checked against it.
    WalletKeys keys;
    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<testsupport::RecordingCardPaymentApi> card;
    std::shared_ptr<typename Kind::Screen> screen;
};

// Supplies the per-type names that TYPED_TEST_SUITE appends to each test.
struct KindName {
    template <class Kind>
    static std::string GetName(int) {
        return Kind::kName;
    }
};

using PayScreenKinds = ::testing::Types<AfterOrderSubmission, TopUpBill, OrderFromTheLists>;
TYPED_TEST_SUITE(PayScreensTest, PayScreenKinds, KindName);

TYPED_TEST(PayScreensTest, EveryWayListedPaysTheBillAndReturnsToTheRoot) {
    for (const PayWay& way : TypeParam::kWays) {
        SCOPED_TRACE(way.payName);
        this->open();
        // Clearing the requests makes lastRequest below find this way's payment and not one from
        // an earlier pass.
        this->gateway.clearRequests();
        this->tapWay(way.payName);
        // pay() reports whether a payment was started; on an empty bill id, PaymentScreenTest
        // expects it to be false.
        ASSERT_TRUE(this->screen->pay());
        auto shown = this->alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, "支付成功");
        EXPECT_EQ(this->overlays(), 1u) << "until the alert is closed";
        // Balances are paid by the gateway alone, while wallet and card first fetch their
        // parameters through QN_APP_PAY.
        auto paid =
            this->gateway.lastRequest(isBalance(way.payType) ? "QN_APP_ACCOUNT_PAY" : "QN_APP_PAY");
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->json["pay_type"], way.payType);
        EXPECT_EQ(paid->json["bill_id"], TypeParam::kBillId);
        if (way.payType == PaymentType::kUnionPay) {
            // The card API holds the presenting screen as a weak pointer, so it is locked before
            // being compared.
            EXPECT_EQ(this->card->payments.back().from.lock(), this->screen)
                << "the card shows over the screen";
        }
        // Closing the success alert must take the stack past the plain middle screen, all the way
        // to the root.
        ASSERT_TRUE(this->driver->answerAlert("确定").ok());
        this->settle();
        EXPECT_EQ(this->topScreen(), this->root) << "not the screen below";
    }
}

TYPED_TEST(PayScreensTest, AnUnpaidBillLeavesTheWaysForAnotherTry) {
    // Every Kind lists the wallet first and the card second, so these two indexes name the same
    // ways on all three screens.
    const std::string wallet = TypeParam::kWays[0].payName;
    const std::string card = TypeParam::kWays[1].payName;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string way;
        const char* title;
    };
    // The cases run in order on one opened screen and their settings carry over, which is why the
    // wallet case sets the validation back to Y after the first case set N.
    const Case cases[] = {
        {"the bill may not be paid now",
         [this] {
             this->gateway.onService("QN_APP_PAY_VALIDATE",
                                     Reply::envelope({{"validate_status", "N"}}));
         },
         wallet, "该账单暂时不能支付"},
        {"the wallet cancelled",
         [this] {
             this->gateway.onService("QN_APP_PAY_VALIDATE",
                                     Reply::envelope({{"validate_status", "Y"}}));
             this->wallet->result = json{{"resultStatus", "6001"}, {"memo", ""}};
         },
         wallet, "支付已取消"},
        {"the card cancelled", [this] { this->card->result = "cancel"; }, card, "支付已取消"},
    };
    this->open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        this->tapWay(c.way);
        auto shown = this->alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, c.title);
        EXPECT_EQ(this->overlays(), 1u) << "until the alert is closed";
        ASSERT_TRUE(this->driver->answerAlert("确定").ok());
        this->settle();
        // After a failure the screen stays on top, with its overlay gone, so another way can be
        // tried.
        EXPECT_EQ(this->topScreen(), this->screen);
        EXPECT_EQ(this->overlays(), 0u);
    }
    // Tried again, paid.
    this->card->result = "success";
    // Validation is still Y from the second case, so only the card result has to be reset for this
    // try to pay.
    this->tapWay(card);
    ASSERT_TRUE(this->driver->answerAlert("确定").ok());
    this->settle();
    EXPECT_EQ(this->topScreen(), this->root);
}

TYPED_TEST(PayScreensTest, EachScreenListsItsWaysAndNamesTheWalletOrderItsWay) {
    this->open();
    const auto& ways = TypeParam::ways(*this->screen);
    // The screen's own list must match in length before the rows are compared one by one.
    ASSERT_EQ(ways.size(), TypeParam::kWays.size());
    this->scrollToTheWays();
    auto& table = TypeParam::table(*this->screen);
    // The table shows exactly one row per way, with nothing extra in that section.
    EXPECT_EQ(table.numberOfRows(TypeParam::kWaysSection), static_cast<int>(ways.size()));
    for (size_t i = 0; i < ways.size(); ++i) {
        const PayWay& expected = TypeParam::kWays[i];
        SCOPED_TRACE(expected.payName);
        EXPECT_EQ(fields(ways[i]), fields(expected));
        auto row = table.cellForRowAtIndexPath({TypeParam::kWaysSection, static_cast<int>(i)});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->textLabel()->text(), expected.payName);
        // A row shows an image exactly when its way names one.
        EXPECT_EQ(row->imageView()->image() != nullptr, !expected.payImage.empty());
    }
    EXPECT_TRUE(this->driver->findText(TypeParam::kHeader).ok()) << "the ways' header";

    // Tapping the first way, the wallet, must hand exactly one order string to the wallet API.
    this->tapWay(TypeParam::kWays[0].payName);
    ASSERT_EQ(this->wallet->payments.size(), 1u);
    // Splits the signed order into its text and its signature, so the fields can be searched.
    auto order = WalletKeys::split(this->wallet->payments[0].orderString);
    ASSERT_TRUE(order);
    // The bill id and the subject must come next to each other, each between double quotes.
    EXPECT_NE(order->orderText.find(std::string("&out_trade_no=\"") + TypeParam::kBillId +
                                    "\"&subject=\"" + TypeParam::kSubject + "\"&"),
              std::string::npos)
        << order->orderText;
    // The amount must keep both decimals: 12345678.90 arrives on this screen as a JSON number and
    // must not lose its trailing zero.
    EXPECT_NE(order->orderText.find(std::string("&total_fee=\"") + TypeParam::kTotalFee + "\"&"),
              std::string::npos)
        << "to the cent: " << order->orderText;
    ASSERT_TRUE(this->driver->answerAlert("确定").ok());
    this->settle();
}
