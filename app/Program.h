#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace driver {
class ScriptRunner;
}

// The program `quorin`: reads its flags, prepares the platform (resources, settings, the data
// folder, the screen, text measuring), launches the app with its AppDelegate on the real clock
// (or, for a test's script, the manual one --manual-clock asks for), and then runs a script or
// the loop, in a window when a display is present.
//
// Exit codes: 0 when the loop ended or the script went well, 1 when a script command failed or the
// app could not start, 2 for bad flags or a file that cannot be read (the message says which).
class Program {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    // Names the program's own folders (the user defaults under the data home).
    static constexpr const char* kAppName = "quorin";

    // Registers the screens of every layer of the app with ui::ControllerRegistry, so that a
    // layer can open a screen of a layer above it by class name. Run before the app launches.
    static void registerControllers();

    // Adds the program's own script commands to the driver's: `scan` (the camera), `wallet` and
    // `card` (the simulated payments) and `open-screen`.
    static void addScriptCommands(driver::ScriptRunner& runner);

    // `arguments` without the program's name. `out` takes the screens a script prints, `err` the
    // messages.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};
