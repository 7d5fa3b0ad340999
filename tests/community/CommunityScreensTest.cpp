/*
 * Checks community screens as other parts reach them. After community::registerControllers,
 * screens are made by name through the shared ControllerRegistry and handled through interfaces:
 * the scanner takes its delegate as a ScanScreen, and an event's page takes its event and mode as
 * an EventDetailScreen. The events screen shows its menu button depending on myString.
 */
#include "CoreFixture.h"
#include "community/RegisterControllers.h"
#include "community/events/EventsDetailViewController.h"
#include "community/events/EventsViewController.h"
#include "community/notices/NoticesViewController.h"
#include "community/repair/RepairReportViewController.h"
#include "community/scan/QNScanViewController.h"
#include "core/shell/ScreenNames.h"
#include "ui/ControllerRegistry.h"

class CommunityScreensTest : public CoreFixture {};

namespace {

// A screen that takes scanned products.
class ProductTaker : public ui::SharedDelegate<ProductTaker>, public QNScanViewControllerDelegate {
public:
    // Does nothing; it only has to exist as a delegate the scanner can hold.
    void onScanProduct(const nlohmann::json&) override {}
};

}  // namespace

TEST_F(CommunityScreensTest, EventsScreenAddsTheMenuButtonUnlessMadeForACell) {
    struct Case {
        const char* myString;
        bool menuButton;
    };
    // Only "cell" drops the menu button; the empty string and "list" keep it.
    for (const Case& c : {Case{"", true}, Case{"cell", false}, Case{"list", true}}) {
        auto events = std::make_shared<EventsViewController>();
        events->myString = c.myString;
        events->loadViewIfNeeded();
        EXPECT_EQ(events->navigationItem().leftBarButtonItem() != nullptr, c.menuButton)
            << c.myString;
    }
}

// The shell's scan button knows the scanner only by name and as a ScanScreen.
TEST_F(CommunityScreensTest, TheScannerMadeByNameTakesTheDelegateTheScanButtonHandsIt) {
    // Registers the community screens so that the shared registry can make them by name.
    community::registerControllers();
    auto scanner =
        ui::ControllerRegistry::shared().make<QNScanViewController>(ScreenNames::kScanner);
    auto taker = std::make_shared<ProductTaker>();
    // The delegate is handed over through the ScanScreen interface, the way the shell's scan
    // button does it.
    static_cast<ScanScreen&>(*scanner).setScanDelegate(taker.get());
    EXPECT_EQ(scanner->delegate.get(), taker.get());
}

// The member centre opens the notices, the repair form and an event's page by class name.
TEST_F(CommunityScreensTest, ScreensOthersOpenAreMadeByTheirClassNames) {
    community::registerControllers();
    auto& registry = ui::ControllerRegistry::shared();
    EXPECT_TRUE(registry.make<NoticesViewController>("NoticesViewController"));
    EXPECT_TRUE(registry.make<RepairReportViewController>("RepairReportViewController"));
    // Made by name only, the screen comes back as a base pointer, and the cast below reaches its
    // event interface.
    auto event = registry.make(EventDetailScreen::kClassName);
    auto asEventScreen = std::dynamic_pointer_cast<EventDetailScreen>(event);
    ASSERT_TRUE(asEventScreen) << "the member's own events hand it the event through core";
    asEventScreen->setMyDict({{"activty_id", "A1001"}});
    asEventScreen->setMyString(EventDetailScreen::kWithoutSignUp);
    auto page = std::dynamic_pointer_cast<EventsDetailViewController>(event);
    ASSERT_TRUE(page);
    page->loadViewIfNeeded();
    // With kWithoutSignUp set, the page's table has five sections.
    EXPECT_EQ(page->myTable->numberOfSections(), 5) << "no sign-up";
}
