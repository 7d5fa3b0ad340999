// The order screens drawn as a member sees them on a small and a large phone, before any touch
// and at the steps that change them (SnapshotFixture.h says where the pictures go).
#include "DrawnText.h"
#include "InstalmentOrder.h"
#include "OrderScreensSupport.h"
#include "ScreenFixture.h"
#include "SnapshotFixture.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/util/QNColor.h"
#include "core/widgets/PrimaryButton.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/lists/PayWayRows.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/OrderContactForm.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "orders/submit/SubmitOrderViewController.h"

using namespace orderscreens;

using testsupport::near;

// Every test runs once per phone, from the instantiation at the end of the file. SetUp signs in,
// starts the desk booking, answers the code tables, and fills the product table that maps
// OPEN_STATION to 开放工位.
class OrderScreensSnapshotTest : public SnapshotFixture<ScreenFixture> {
protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        signIn();
        startDeskBooking();
        answerCodeTables(gateway);
        AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(
            json::array({{{"code", "OPEN_STATION"}, {"name", "开放工位"}}}));
    }

    render::Snapshot snapshot(const std::string& name) {
        // Settling first lets pending answers and layout land before the window is drawn.
        settle();
        return draw(*window, name);
    }
};

TEST_P(OrderScreensSnapshotTest, OrderSubmissionFromTopToBottom) {
    auto screen = std::make_shared<SubmitOrderViewController>();
    screen->loadOrderTableViewWithOrderData(deskBooking());
    push(screen);
    auto top = snapshot("order-submit-top");
    // The section captions on their grey bands, the star in the theme colour.
    EXPECT_TRUE(near(top.pixelAtPoint(onScreen(size.width - 4, 20)), ui::Color::gray(0.9)));
    // The contact rows' lines span the row, also under the identity type's disclosure mark.
    auto& rows = *screen->orderTableView();
    // Checks row 1 and the identity type row at the middle of the width and at 12 and 2 pt from
    // the right edge, 39.5 below the row's top.
    for (int row : {1, OrderContactForm::kIdentityTypeRow}) {
        // Converting to nullptr gives window points, which is what pixelAtPoint reads.
        ui::Rect place = rows.convertRectToView(rows.rectForRow({0, row}), nullptr);
        for (double x : {size.width / 2, size.width - 12, size.width - 2}) {
            EXPECT_TRUE(near(top.pixelAtPoint({x, place.y() + 39.5}),
                             QNColor::tableViewCellSeparatorDefaultColor()))
                << "row " << row << " at x " << x;
        }
    }

    // Choosing payment type 1 and turning the invoice on changes the rows shown at the bottom.
    screen->changePaymentTypeWithSelectedTypeNum(1);
    screen->invoiceIsNeed(true);
    auto& table = *screen->orderTableView();
    table.setContentOffset(table.maximumContentOffset());
    auto bottom = snapshot("order-submit-bottom");
    // The "Next" button in the theme colour, 30 pt from each side, over the bottom of the list.
    double visible = size.height - 64;
    EXPECT_TRUE(
        near(bottom.pixelAtPoint(onScreen(40, visible - 100 + 50)), QNColor::buttonColor()));
    EXPECT_TRUE(near(bottom.pixelAtPoint(onScreen(size.width - 40, visible - 100 + 50)),
                     QNColor::buttonColor()));
    EXPECT_TRUE(near(bottom.pixelAtPoint(onScreen(15, visible - 100 + 50)), ui::Color::white()));

    // The identity types in the bottom sheet.
    table.setContentOffset({0, 0});
    // Row 2 opens the identity type sheet, answered by answerCodeTables.
    screen->orderTableView()->tapRow({0, 2});
    snapshot("order-submit-picker");
}

TEST_P(OrderScreensSnapshotTest, TheContractPageBeforeAndAfterReading) {
    std::string html = "<h1>工位租赁合同</h1>";
    // Forty clauses make the contract taller than the screen.
    for (int i = 1; i <= 40; ++i) {
        html += "<p>第" + std::to_string(i) +
                "条 租赁期内，乙方按月支付租金，并遵守门店的管理规定。</p>";
    }
    gateway.onService(
        "QN_APP_CONTRACT_AGREEMENT",
        Reply::envelope({{"contract_title", "工位租赁合同"}, {"contract_content", html}}));
    auto page = std::make_shared<ContractAgreementViewController>();
    page->requestContractWithRequestParameters({{"project_id", "P1101"}}, [] {});
    push(page);
    // The button is 45 high above the bottom of the visible area, and it is sampled 5 pt below its
    // top.
    double buttonTop = size.height - 64 - 45;
    auto before = snapshot("contract-unread");
    // Until the contract is scrolled to its end, the button has the light grey disabled colour.
    // After scrolling, it has the theme colour.
    EXPECT_TRUE(near(before.pixelAtPoint(onScreen(30, buttonTop + 5)),
                     PrimaryButton::disabledColor(PrimaryButton::Disabled::LightGrey)));
    auto scroll = page->contractWebView()->scrollView();
    scroll->setContentOffset(scroll->maximumContentOffset());
    auto after = snapshot("contract-read");
    EXPECT_TRUE(near(after.pixelAtPoint(onScreen(30, buttonTop + 5)), QNColor::buttonColor()));
}

TEST_P(OrderScreensSnapshotTest, ThePaymentMethodsUnderTheBill) {
    gateway.onService("QN_APP_QUICK_ORDER", Reply::envelope({{"order_num", "QN20260311000123"},
                                                             {"bill_id", "BL1"},
                                                             {"bill_amount", "5834.00"}}));
    auto screen = std::make_shared<PaymentMethodViewController>();
    screen->requestQuickOrderDataWithParameters({});
    screen->loadOrderTableViewWithOrderData(deskBooking().orderRows, {"2026-03-11", "2026-06-10"},
                                            BookingSnapshot::current());
    push(screen);
    auto shot = snapshot("payment-methods");
    // The payment section's grey caption band sits under the order row and the two amounts.
    double band = 40 + 15 + 110 + 15 + 80 + 15;
    EXPECT_TRUE(near(shot.pixelAtPoint(onScreen(size.width - 4, band)), ui::Color::gray(0.9)));
}

TEST_P(OrderScreensSnapshotTest, ThePayWayPageShowsTheWholeInstalmentLineAndKeepsTheTimesApart) {
    const std::string& instalment = instalmentorder::kInstalment;
    gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(instalmentorder::orderInfo()));
    auto screen = std::make_shared<MyQNOrderPayWayViewController>();
    screen->bill_id = "BL1";
    screen->order_header_id = "OH1";
    screen->installment_infoString = instalment;
    screen->myDict = json{{"bill_amount", "19000.00"}, {"installment_info", instalment}};
    push(screen);
    snapshot("pay-way");
    auto& table = *screen->myTable();

    // The instalment line, due date and all.
    auto line = table.cellForRowAtIndexPath({2, 0});
    ASSERT_TRUE(line);
    std::string shown;
    // The joined display lines equal the whole instalment string, so nothing was cut off.
    for (const auto& part : line->textLabel()->displayLines()) shown += part;
    EXPECT_EQ(shown, instalment);
    auto drawn = drawntext::textOf(*line->textLabel());
    ASSERT_TRUE(drawn);
    // Every drawn line stays inside the label's room, allowing 0.5 pt for rounding.
    for (ui::Rect part : drawn->lines) {
        EXPECT_LE(part.maxX(), drawn->room.maxX() + 0.5);
        EXPECT_GE(part.y(), drawn->room.y() - 0.5);
        EXPECT_LE(part.maxY(), drawn->room.maxY() + 0.5);
    }

    // The start time ends a few points before the caption after it, as the end time starts a
    // few points after its own.
    auto place = std::dynamic_pointer_cast<MyQNPayDetailAddressTableViewCell>(
        table.cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(place);
    std::vector<DrawnText> onRow;
    for (const auto& sub : place->contentView()->subviews()) {
        if (auto text = drawntext::textOf(*sub)) onRow.push_back(*text);
    }
    // Returns the first line of the drawn text matching `text`. If none matches, it records a
    // failure and returns an empty rect.
    auto at = [&](const std::string& text) {
        for (const auto& d : onRow) {
            if (d.text == text) return d.lines.front();
        }
        ADD_FAILURE() << "no " << text;
        return ui::Rect();
    };
    // At least 4 pt separate each time from the caption beside it.
    EXPECT_GE(at("离场").x() - at("2026-12-19 00:00").maxX(), 4);
    EXPECT_GE(at("2027-06-18 23:59").x() - at("离场").maxX(), 4);
}

// PhoneName gives each phone's instance its own test name.
INSTANTIATE_TEST_SUITE_P(Phones, OrderScreensSnapshotTest, testsupport::phones(),
                         testsupport::PhoneName());
