#pragma once

namespace driver {
class ScriptRunner;
}

// The script command that opens a registered screen by its class name on the stack shown,
// for roads to screens whose opener is not built yet or that nothing opens:
//   open "MyQNShortRentViewController"
void addScreenCommands(driver::ScriptRunner& runner);
