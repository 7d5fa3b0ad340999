#include "CommunityTestSupport.h"
#include "community/onsite/OnSiteBookingViewController.h"
#include "community/onsite/ScanProductData.h"

using nlohmann::json;
using testsupport::Reply;

class OnSiteBookingTest : public CommunityFixture {
protected:
    void SetUp() override {
        CommunityFixture::SetUp();
        ScanProductData::sharedInstance().clearData();
        gateway.onService(OnSiteBookingViewController::kService, Reply::envelope(json::array()));
    }
    void TearDown() override {
        ScanProductData::sharedInstance().clearData();
        CommunityFixture::TearDown();
    }
    // What the screen asked about when it was last shown.
    std::string askedAbout() {
        auto request = gateway.lastRequest(OnSiteBookingViewController::kService);
        EXPECT_TRUE(request);
        if (!request || !request->json["product_info"].is_string()) return "(nothing)";
        return request->json["product_info"].get<std::string>();
    }
};

// The products added to the store are asked about, in the order they were added, as the
// pretty-printed JSON text of the list; with none the request still goes, with an empty list.
TEST_F(OnSiteBookingTest, TheProductsAddedAreAskedAboutEachTimeTheScreenShows) {
    push(std::make_shared<OnSiteBookingViewController>());
    EXPECT_EQ(askedAbout(), "[]");
    navigation->popToRootViewController(false);
    settle();

    const json desk = {{"product_id", "W110201"}, {"product_name", "开放工位 3F-A01"}};
    const json room = {{"product_id", "M110101"}, {"product_name", "会议室 长城厅"}};
    ScanProductData::sharedInstance().addProduct(desk);
    ScanProductData::sharedInstance().addProduct(room);
    EXPECT_EQ(ScanProductData::sharedInstance().productArray(), json::array({desk, room}));
    auto screen = push(std::make_shared<OnSiteBookingViewController>());
    EXPECT_EQ(askedAbout(), json::array({desk, room}).dump(4));
    EXPECT_EQ(json::parse(askedAbout()), json::array({desk, room}));

    ScanProductData::sharedInstance().clearData();
    screen->requestProductInfo();
    settle();
    EXPECT_EQ(askedAbout(), "[]");
}
