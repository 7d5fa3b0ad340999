#pragma once

namespace driver {
class ScriptRunner;
}

// The script command that opens a screen by its class name, as a screen of another layer opens
// it (ui::ControllerRegistry), for roads through screens whose opener is not built yet:
//   open-screen "MyQNOrderAccountViewController"
// It pushes a new one onto the navigation stack in sight, without animation.
void addScreenCommands(driver::ScriptRunner& runner);
