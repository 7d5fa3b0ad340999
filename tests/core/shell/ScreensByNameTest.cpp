#include "ShellFixture.h"
#include "core/shell/ScreenNames.h"
#include "core/shell/TestViewController.h"
#include "ui/ControllerRegistry.h"

// Core opens the screens of the layers above it by class name; here they are stand-ins.
class ScreensByNameTest : public ShellFixture {
protected:
    static std::string madeAs(const std::shared_ptr<ui::ViewController>& screen) {
        auto standIn = std::dynamic_pointer_cast<StandInScreen>(screen);
        return standIn ? standIn->registeredAs : "not a stand-in: " + screen->className();
    }
};

TEST_F(ScreensByNameTest, TheMenuStacksHoldTheScreensRegisteredUnderTheTabRootsNames) {
    launch();
    const char* roots[] = {ScreenNames::kHomePage, ScreenNames::kServices, ScreenNames::kHeadlines,
                           ScreenNames::kOfficeLocations, ScreenNames::kMemberCentre};
    ASSERT_EQ(shell->viewControllers().size(), std::size(roots));
    for (size_t row = 0; row < std::size(roots); ++row) {
        EXPECT_EQ(madeAs(stack(static_cast<int>(row))->viewControllers().front()), roots[row]);
    }
}

TEST_F(ScreensByNameTest, ALaunchWithoutTheTabRootsRegisteredFailsNamingTheFirstMissing) {
    // The registry is emptied before a fresh delegate launches, so the very first lookup fails and
    // the thrown message must quote the home page class.
    ui::ControllerRegistry::shared().reset();
    delegate = std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(delegate);
    try {
        ui::Application::shared().launch();
        ADD_FAILURE() << "launched without its tab roots";
    } catch (const ui::ControllerRegistryError& error) {
        EXPECT_NE(std::string(error.what()).find("\"HomePageViewController\""), std::string::npos)
            << error.what();
    }
}

TEST_F(ScreensByNameTest, TheLaunchersButtonsOpenTheBookingScreensByName) {
    launch();
    const std::pair<const char*, const char*> cases[] = {
        {"预订工位", ScreenNames::kBookOffice},
        {"预订会议室", ScreenNames::kMeetingRoom},
        {"预约参观", ScreenNames::kBookTour},
        {"报修", ScreenNames::kRepairReport},
    };
    for (const auto& [button, opened] : cases) {
        SCOPED_TRACE(button);
        auto launcher = std::make_shared<TestViewController>();
        stack(0)->pushViewController(launcher, false);
        settle();
        tap(button);
        EXPECT_EQ(madeAs(stack(0)->topViewController()), opened);
        // Root, launcher and the opened screen make three, so each button pushes exactly one
        // screen.
        EXPECT_EQ(stack(0)->viewControllers().size(), 3u);
        // Going back to the root before the next case lets every case start from a stack of one.
        stack(0)->popToRootViewController(false);
        settle();
    }
}
