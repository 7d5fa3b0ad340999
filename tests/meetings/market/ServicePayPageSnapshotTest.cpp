// The vendor pay-amount page drawn as a person sees it on a small and a large phone (it lies
// behind a button nothing shows, so no script reaches it; SnapshotFixture.h says where the
// pictures go).
#include "CoreFixture.h"
#include "SnapshotFixture.h"
#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

using testsupport::near;

// The page's own stack: the vendor detail at its root, as the marketplace pushes it.
class ServicePayPageSnapshotTest : public SnapshotFixture<CoreFixture> {
protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        gateway.onService("QN_APP_SERVICE_VENDOR_DETAIL",
                          testsupport::Reply::envelope(nlohmann::json::object()));
        auto detail = std::make_shared<ServiceDetailViewController>();
        detail->myDict = {{"navigation_id", "V001"}, {"navigation_name", "明德律师事务所"}};
        navigation = ui::NavigationController::make(detail);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_P(ServicePayPageSnapshotTest, TheAmountBoxAndThePayButton) {
    auto detail =
        std::dynamic_pointer_cast<ServiceDetailViewController>(navigation->topViewController());
    detail->payButtonAction();
    settle();
    auto page =
        std::dynamic_pointer_cast<ServiceDetailPayViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    page->payTextField->setText("128.50");
    auto picture = draw(*window, "vendor-pay-amount");
    // The pay button's theme colour near its left end, under the bar (64 pt).
    EXPECT_TRUE(near(picture.pixelAtPoint({50, 64 + 95}), ui::Color::rgb(236, 105, 65)));
    // The white page between the box and the button.
    EXPECT_TRUE(near(picture.pixelAtPoint({width() / 2, 64 + 80}), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, ServicePayPageSnapshotTest, testsupport::phones(),
                         testsupport::PhoneName());
