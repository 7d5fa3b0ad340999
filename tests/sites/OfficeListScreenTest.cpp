/*
 * Tests the office-group list. Each test sets a product type in BookStationShareData, scripts the
 * group query, has the list send one fixed search and pushes it. Rows are filtered by kind and by
 * free count, and their labels come from the shared product-class and price-type dictionaries
 * filled in SetUp. The steppers keep per-row counts in the screen's map. "下一步" needs a choice and
 * a signed-in member. It then sends the first codes of each chosen group to the product-info query
 * and opens the selected-workplaces screen.
 */
#include "SitesScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/EmptyBookingText.h"
#include "core/cache/StationProductType.h"
#include "core/widgets/NullDataView.h"
#include "sites/OfficeListTableViewCell.h"
#include "sites/OfficeListViewController.h"
#include "sites/OfficeSelectedViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// The search sent with every group query; the first test checks that each key reaches the gateway
// unchanged.
const json kSearch = {{"project_id", "P1101"},
                      {"checkin_date", "2026-03-11"},
                      {"checkout_date", "2026-04-10"},
                      {"temp", "N"}};

// One group as the query returns it. remained and finalPrice are JSON so a test can pass a number
// or null.
json group(const char* type, const char* subtype, json remained, const char* codes,
           const char* price, json finalPrice) {
    return {{"product_type", type},      {"product_subtype", subtype}, {"price", price},
            {"final_price", finalPrice}, {"price_type", "MONTH"},      {"remained_num", remained},
            {"product_codes", codes},    {"project_id", "P1101"}};
}

// An open-desk group with more free than it names, an office without discount, a full office.
json groups() {
    // The first group has 5 free but names only two codes, the second has no final price, and the
    // third has none free.
    return json::array({group("OPEN_STATION", "1", 5, "3F-A01,3F-A03", "1200.00", "988.00"),
                        group("ROOM", "4", 3, "5F-R01,5F-R02,5F-R03", "6800.00", nullptr),
                        group("ROOM", "8", 0, "", "12000.00", "11000.00")});
}

}  // namespace

class OfficeListScreenTest : public SitesScreenFixture {
protected:
    // Fixes the chosen site and maps "OPEN_STATION" and "ROOM" to the names in the row labels, and
    // "MONTH" to the unit after the final price.
    void SetUp() override {
        SitesScreenFixture::SetUp();
        cacheSites("北京", "Quorin 望京中心");
        AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(
            {{{"code", "OPEN_STATION"}, {"name", "开放式工位"}},
             {{"code", "ROOM"}, {"name", "独立办公室"}}});
        AppSetValue::shareInstance().setShareDictionaryWithResult(
            {{{"dic_code", "MONTH"}, {"dic_desc", "月"}}}, SetValueDicKindPriceType);
    }
    // Sets the product type before the request goes out, since the list filters the answer by it.
    // The request is sent before the push.
    std::shared_ptr<OfficeListViewController> open(int productType,
                                                   Reply reply = Reply::envelope(groups())) {
        BookStationShareData::shareInstance().setStationProductType(productType);
        gateway.onService("QN_APP_ORDER_GROUP_QRY", reply);
        list = std::make_shared<OfficeListViewController>();
        list->requestOfficeListDataWithRequestParameters(kSearch);
        return push(list);
    }
    // The cell for one row of section 0, or null when no such row is present.
    std::shared_ptr<OfficeListTableViewCell> row(int index) {
        return std::dynamic_pointer_cast<OfficeListTableViewCell>(
            list->listTableView()->cellForRowAtIndexPath({0, index}));
    }
    // Taps plus or minus on one row the given number of times, then settles once. A missing row or
    // a failed tap stops the test.
    void step(int index, int tag, int times = 1) {
        auto cell = row(index);
        ASSERT_TRUE(cell);
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(driver
                            ->tap(tag == OfficeListTableViewCell::kPlusTag ? cell->plusButton
                                                                           : cell->minusButton)
                            .ok());
        }
        settle();
    }

    std::shared_ptr<OfficeListViewController> list;
};

TEST_F(OfficeListScreenTest, GroupsShowWhenSomethingIsFreeOfTheKindBooked) {
    struct Case {
        int type;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {TempOffice, {"1 人开放式工位", "4 人独立办公室"}},
        {OpenStation, {"1 人开放式工位"}},
        {OfficeRoom, {"4 人独立办公室"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        // The search goes out unchanged.
        json sent = gateway.lastRequest("QN_APP_ORDER_GROUP_QRY")->json;
        // Every search key reaches the gateway with its value unchanged.
        for (const auto& [key, value] : kSearch.items()) EXPECT_EQ(sent[key], value) << key;
        // TempOffice shows both kinds, while open-desk and office bookings show only their own.
        // The full group never shows.
        ASSERT_EQ(list->officeListDataArray().size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // The label joins the subtype count with the kind's dictionary name.
            EXPECT_EQ(row(int(i))->productTypeLabel->text(), c.shown[i]);
        }
        navigation->popToRootViewController(false);
        settle();
    }
    EXPECT_EQ(driver->title(), "");
}

TEST_F(OfficeListScreenTest, RowsShowTheStruckListPriceOnlyBesideADiscount) {
    open(TempOffice);
    EXPECT_EQ(driver->title(), "预订临时工位");
    auto desk = row(0);
    // The desk group has a discount, so its list price shows beside the final price. The office's
    // final_price is null, so its list price moves into the final label and the other label hides.
    EXPECT_FALSE(desk->priceLabel->isHidden());
    EXPECT_EQ(desk->priceLabel->text(), "¥1200.00");
    EXPECT_EQ(desk->finalPriceLabel->text(), "¥988.00/月");
    auto office = row(1);
    EXPECT_TRUE(office->priceLabel->isHidden());
    EXPECT_EQ(office->finalPriceLabel->text(), "¥6800.00/月");
}

TEST_F(OfficeListScreenTest, TheStepperStopsAtWhatTheGroupNamesAndAtZero) {
    open(TempOffice);
    // Five free but two named: the count stops at two.
    step(0, OfficeListTableViewCell::kPlusTag, 4);
    // Four taps on a group with five free but two codes stop at 2. Any count above zero shows the
    // highlight.
    EXPECT_EQ(row(0)->selectNumberLabel->text(), "2");
    EXPECT_FALSE(row(0)->selectHighlightView->isHidden());
    // Three free and three codes, so five taps stop at 3.
    step(1, OfficeListTableViewCell::kPlusTag, 5);
    EXPECT_EQ(row(1)->selectNumberLabel->text(), "3");
    EXPECT_EQ(list->selectedCellRowAndNumberMDic(), (std::map<size_t, int64_t>{{0, 2}, {1, 3}}));
    // Four minus taps from 3 stop at 0, and the row leaves the map rather than staying in it with
    // a zero.
    step(1, OfficeListTableViewCell::kMinusTag, 4);
    EXPECT_EQ(row(1)->selectNumberLabel->text(), "0");
    EXPECT_TRUE(row(1)->selectHighlightView->isHidden());
    EXPECT_EQ(list->selectedCellRowAndNumberMDic(), (std::map<size_t, int64_t>{{0, 2}}));
    // A row drawn again shows its count from the screen's choice.
    list->listTableView()->reloadData();
    settle();
    EXPECT_EQ(row(0)->selectNumberLabel->text(), "2");
}

TEST_F(OfficeListScreenTest, NextWantsAChoiceAndASignedInMemberThenNamesTheWorkplaces) {
    open(TempOffice);
    tap("下一步");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请选择工位"});
    // Sets two from the office group, then one from the desk group.
    step(1, OfficeListTableViewCell::kPlusTag, 2);
    step(0, OfficeListTableViewCell::kPlusTag, 1);

    // Signed out, next opens the login screen and the counts survive.
    tap("下一步");
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>()) << screen();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(list->selectedCellRowAndNumberMDic().size(), 2u) << "the counts wait for the member";

    signIn();
    gateway.onService("QN_APP_PRODUCT_INFO_QRY", Reply::envelope(json::array()));
    tap("下一步");
    ASSERT_TRUE(driver->topScreenAs<OfficeSelectedViewController>()) << screen();
    auto sent = gateway.lastRequest("QN_APP_PRODUCT_INFO_QRY");
    ASSERT_TRUE(sent);
    // The product-info query goes on the open route.
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOpenRoute);
    EXPECT_EQ(sent->json["checkin_date"], "2026-03-11");
    EXPECT_EQ(sent->json["checkout_date"], "2026-04-10");
    EXPECT_EQ(sent->json["temp"], "N");
    // For each chosen group in row order, product_info takes as many codes as counted, each tagged
    // with the group's project id. The order the counts were set in does not matter.
    EXPECT_EQ(sent->json["product_info"],
              json({{{"project_id", "P1101"}, {"product_code", "3F-A01"}},
                    {{"project_id", "P1101"}, {"product_code", "5F-R01"}},
                    {{"project_id", "P1101"}, {"product_code", "5F-R02"}}}));
}

TEST_F(OfficeListScreenTest, EmptyAndRefusedAnswersLeaveTheListEmpty) {
    // Only the full office group comes back, so nothing is free and the empty-booking overlay is
    // placed inside the list's view.
    open(OfficeRoom, Reply::envelope(json::array({groups()[2]})));
    EXPECT_TRUE(list->officeListDataArray().empty());
    auto overlay = NullDataView::currentOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isDescendantOf(*list->view()));
    EXPECT_TRUE(shows(EmptyBookingText::kWorkplace)) << screen();
    navigation->popToRootViewController(false);
    settle();
    // Clears the overlay record so the later cases cannot see this one's overlay.
    NullDataView::reset();

    const std::pair<const char*, Reply> others[] = {
        {"refused", Reply::failure("1005")},
        {"results an object", Reply::envelope(json::object())},
        {"transport", Reply{.status = 500, .contentType = "text/plain", .body = "down"}},
    };
    for (const auto& [name, reply] : others) {
        SCOPED_TRACE(name);
        open(OfficeRoom, reply);
        auto messages = drainAlerts();
        // Only the refused answer alerts. Results that are an object, or a 500, leave the list
        // empty without a message.
        EXPECT_EQ(messages.size(), std::string(name) == "refused" ? 1u : 0u);
        EXPECT_TRUE(list->officeListDataArray().empty());
        // The overlay appears only after a list was actually examined.
        EXPECT_FALSE(NullDataView::currentOverlay()) << "no overlay: nothing was looked at";
        navigation->popToRootViewController(false);
        settle();
    }
}
