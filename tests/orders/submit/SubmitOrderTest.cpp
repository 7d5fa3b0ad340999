/*
 * Checks the order screen apart from its layout. Handing it a booking keeps the rows, total and
 * dates and writes both amounts to the cent without building a view. The screen is found by its
 * class name once the order controllers are registered. WorkbenchProductRow reads ids, rent and
 * the first small picture from rows of whatever shape the gateway sent.
 */
#include "ScreenFixture.h"
#include "orders/RegisterControllers.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "orders/submit/WorkbenchProductRow.h"
#include "ui/ControllerRegistry.h"

using nlohmann::json;

class SubmitOrderTest : public ScreenFixture {};

TEST_F(SubmitOrderTest, KeepsTheHandedBookingAndWritesItsAmountsToTheCent) {
    auto screen = std::make_shared<SubmitOrderViewController>();
    const json rows[] = {{{"project_id", "P1101"}, {"product_id", "W110101"}},
                         {{"project_id", "P1101"}, {"product_id", "R110101"}}};
    screen->loadOrderTableViewWithOrderData({
        .orderRows = {rows[0], rows[1]},
        .totalPriceCents = 13107201,
        .checkDateDictionary = {"2026-03-11", "2026-06-10"},
    });
    EXPECT_FALSE(screen->isViewLoaded()) << "the hand-over builds no view";
    ASSERT_EQ(screen->orderListArray().size(), 2u);
    EXPECT_EQ(screen->orderListArray()[1], rows[1]);
    EXPECT_EQ(screen->totalPriceCents(), 13107201);
    EXPECT_EQ(screen->checkDateDictionary().toJson(),
              json({{"checkin_date", "2026-03-11"}, {"checkout_date", "2026-06-10"}}));
    // 13107201 cents is written as ¥131072.01 for both the total and the amount to pay, since the
    // default plan pays all at once.
    EXPECT_EQ(screen->amountPriceArray()[0], "¥131072.01");
    EXPECT_EQ(screen->amountPriceArray()[1], "¥131072.01");

    push(screen);
    EXPECT_EQ(driver->title(), "提交订单");
}

TEST_F(SubmitOrderTest, IsRegisteredUnderItsClassName) {
    orders::registerControllers();
    EXPECT_TRUE(ui::ControllerRegistry::shared().make<SubmitOrderViewController>(
        "SubmitOrderViewController"));
}

TEST_F(SubmitOrderTest, WorkplaceRowsReadWhatTheScreensNeedWhateverTheGatewaySent) {
    WorkbenchProductRow full(json{{"project_id", 1101},
                                  {"product_id", "W110101"},
                                  {"price", "2000.00"},
                                  {"final_price", "1800.00"},
                                  {"workbench_small_paths", {{{"img_path", "/a.png"}}}}});
    // A numeric project_id is read as text, and rent prefers final_price over price.
    EXPECT_EQ(full.projectId(), "1101");
    EXPECT_EQ(full.productId(), "W110101");
    EXPECT_EQ(*full.rent(), "1800.00");
    EXPECT_EQ(full.firstSmallPicturePath(), "/a.png");

    WorkbenchProductRow bare(json{{"product_id", nullptr},
                                  {"price", 2500},
                                  {"final_price", nullptr},
                                  {"workbench_small_paths", json::array()}});
    EXPECT_EQ(bare.productId(), std::nullopt);
    EXPECT_EQ(bare.projectId(), std::nullopt);
    // final_price is null here, so rent falls back to price, kept as the number it was sent as.
    EXPECT_EQ(*bare.rent(), 2500);
    EXPECT_EQ(bare.firstSmallPicturePath(), std::nullopt);
    EXPECT_EQ(bare.text("floor_name"), "");

    // Ids of the wrong type and a picture list that is not an array read as absent rather than
    // failing; with neither price present, rent is null.
    WorkbenchProductRow odd(json{{"product_id", json::array()}, {"workbench_small_paths", "x"}});
    EXPECT_EQ(odd.productId(), std::nullopt);
    EXPECT_EQ(odd.rent(), nullptr);
    EXPECT_EQ(odd.firstSmallPicturePath(), std::nullopt);
}
