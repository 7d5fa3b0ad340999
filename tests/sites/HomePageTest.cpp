/*
 * Checks that once the sites controllers are registered, start-up can build the home page from its
 * screen name, typed only as HomePageRefreshing. It also checks, through the captured log, that
 * the refresh call reaches the home page's own implementation.
 */
#include "CoreFixture.h"
#include "core/shell/ScreenNames.h"
#include "foundation/Log.h"
#include "sites/HomePageViewController.h"
#include "sites/RegisterControllers.h"
#include "ui/ControllerRegistry.h"

class HomePageTest : public CoreFixture {
protected:
    // Clears the registry after each test so that registrations do not carry into the next one.
    void TearDown() override {
        ui::ControllerRegistry::shared().reset();
        CoreFixture::TearDown();
    }
};

// Start-up knows the home page only by name and as HomePageRefreshing.
TEST_F(HomePageTest, StartUpsForegroundRefreshReachesTheHomePageMadeByName) {
    ui::ControllerRegistry::shared().reset();
    sites::registerControllers();
    auto home = ui::ControllerRegistry::shared().make<HomePageRefreshing>(ScreenNames::kHomePage);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomePageViewController>(home));
    auto log = foundation::Log::capture();
    home->prepareCityAndProjectList();
    EXPECT_TRUE(log.contains("prepareCityAndProjectList"));
}
