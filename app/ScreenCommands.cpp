#include "ScreenCommands.h"

#include <string>

#include "driver/ScriptRunner.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"

void addScreenCommands(driver::ScriptRunner& runner) {
    runner.addCommand(
        "open",
        [](const driver::ScriptCommand& c) -> std::optional<std::string> {
            if (!c.takes({driver::ScriptArgument::Kind::Text}))
                return "open takes the class name of a screen in quotes";
            return std::nullopt;
        },
        [](const driver::ScriptCommand& c, driver::ScriptRunner& r) -> foundation::Result<void> {
            const std::string& name = c.arguments[0].value;
            // Scripts are checked before the screens are registered, so the name is looked up
            // only now.
            if (!ui::ControllerRegistry::shared().contains(name))
                return foundation::Error{.reason = "no screen is registered as " + name};
            auto top = r.driver().topScreen();
            auto stack = top ? top->navigationController() : nullptr;
            if (!stack) return foundation::Error{.reason = "no navigation stack is shown"};
            stack->pushViewController(ui::ControllerRegistry::shared().make(name), true);
            return {};
        });
}
