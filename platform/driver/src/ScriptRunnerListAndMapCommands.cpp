// The script commands for lists that pull and for maps: what each takes and what it does.
//
//   pull-to-refresh [@list]   pulls the shown list (or the named one) down and lets go
//   load-more [@list]         pulls it up past its end and lets go
//   tap-pin "TITLE"           taps the mark of that title on the shown map
//   tap-callout "TITLE"       taps the control in that mark's call-out (the mark first)

#include "driver/ScriptRunner.h"

namespace driver {

using foundation::Result;
using Kind = ScriptArgument::Kind;

void ScriptRunner::addListAndMapCommands() {
    auto optionalName = [](const char* command) {
        return [command](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({}) || c.takes({Kind::Name})) return {};
            return std::string(command) + " takes nothing or @list";
        };
    };
    auto nameOf = [](const ScriptCommand& c) {
        return c.arguments.empty() ? std::string() : c.arguments[0].value;
    };
    addCommand("pull-to-refresh", optionalName("pull-to-refresh"),
               [nameOf](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   return r.driver().pullToRefresh(nameOf(c));
               });
    addCommand("load-more", optionalName("load-more"),
               [nameOf](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   return r.driver().loadMore(nameOf(c));
               });

    auto title = [](const char* command) {
        return [command](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({Kind::Text})) return {};
            return std::string(command) + " takes \"TITLE\"";
        };
    };
    addCommand("tap-pin", title("tap-pin"),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   return r.driver().tapPin(c.arguments[0].value);
               });
    addCommand("tap-callout", title("tap-callout"),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   return r.driver().tapPinCallout(c.arguments[0].value);
               });
}

}  // namespace driver
