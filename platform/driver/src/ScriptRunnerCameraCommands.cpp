// The script command for the camera: what it takes and what it does.
//
//   scan "TEXT"   shows the running scanner a QR code that carries TEXT

#include "driver/ScriptRunner.h"

namespace driver {

using foundation::Result;
using Kind = ScriptArgument::Kind;

void ScriptRunner::addCameraCommands() {
    addCommand(
        "scan",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({Kind::Text})) return {};
            return "scan takes \"TEXT\" (what the QR code carries)";
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            return r.driver().showToCamera(c.arguments[0].value);
        });
}

}  // namespace driver
