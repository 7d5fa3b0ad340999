#pragma once

namespace driver {
class ScriptRunner;
}

// The script command that opens a screen nothing in the app leads to (a member's own events,
// the older entry record page, a manager's page) as the developer's launcher does, by the class
// name its layer registers it under:
//   open-screen "CLASS"      pushes a new one on the stack shown
void addScreenCommands(driver::ScriptRunner& runner);
