/*
 * Registers the open-screen script command with a runner. Its check accepts arguments that match
 * one text argument and otherwise answers a usage message. Its action makes the controller
 * registered under that name and pushes it, animated, onto the navigation stack of the top screen.
 */
#include "ScreenCommands.h"

#include "driver/ScriptRunner.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"

void addScreenCommands(driver::ScriptRunner& runner) {
    runner.addCommand(
        "open-screen",
        [](const driver::ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({driver::ScriptArgument::Kind::Text})) return std::nullopt;
            return "open-screen takes \"CLASS\"";
        },
        [](const driver::ScriptCommand& c, driver::ScriptRunner& r) -> foundation::Result<void> {
            const std::string& name = c.arguments[0].value;
            auto top = r.driver().topScreen();
            auto navigation = top ? top->navigationController() : nullptr;
            // This fails when no screen is shown or when the top screen is in no navigation stack.
            if (!navigation) return foundation::Error{"", 0, "no navigation stack is shown"};
            auto& registry = ui::ControllerRegistry::shared();
            // The name is checked before make, so an unknown name becomes an error that quotes it.
            if (!registry.contains(name)) {
                return foundation::Error{"", 0, "no screen is registered as \"" + name + "\""};
            }
            navigation->pushViewController(registry.make(name), true);
            return {};
        });
}
