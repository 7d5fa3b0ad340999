#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "driver/ScriptCommand.h"
#include "driver/UiDriver.h"
#include "foundation/Result.h"

namespace driver {

// Why a script stopped: the line, the reason and the screen as it was then.
struct ScriptFailure {
    int line = 0;
    std::string reason;
    std::string screen;  // the screen as text; empty when the script was refused before running

    // "script line 4: nothing visible shows "登录""
    std::string message() const;
    static ScriptFailure fromError(const foundation::Error& error);
};

struct ScriptRunnerOptions {
    // How long the loop may take to settle before each command.
    double settleLimit = 15;
    // After each command: settle, then print the command and the screen as text. Text typed
    // into a secure field is printed as the field shows it (dots); the log marks where each
    // command begins ("script: line 12 (type)").
    bool verbose = false;
    // Where `screen` and verbose output go (standard output when null).
    std::ostream* out = nullptr;
    // Relative snapshot names are taken from here.
    std::filesystem::path snapshotDirectory{};
    // Writes the drawn screen to a PNG file; without it `snapshot` fails (the driver does not
    // draw: the program hands its renderer in).
    std::function<foundation::Result<void>(const std::filesystem::path&)> snapshot{};
    // Lets time pass for `wait`; the main loop's advance when not given (real time in the
    // program, the manual clock in tests). A window lets its own events run meanwhile.
    std::function<void(double seconds)> wait{};
    // Called after each command that succeeded (a window redraws); an Error stops the script
    // at that command with its reason (the window was closed).
    std::function<foundation::Result<void>(const ScriptCommand&)> afterCommand{};
};

// Runs scripts through a UiDriver, one command after another, each after the loop settled.
//
// The commands:
//   tap "TEXT" | tap @name | tap X Y      type @name "TEXT" | type "PLACEHOLDER" "TEXT"
//   clear @name      return      menu "ROW"      back      wait SECONDS
//   swipe left|right|up|down [@name]
//   expect "TEXT" | expect @name      expect-not "TEXT" | expect-not @name
//   expect-title "TEXT"      expect-alert ["TEXT"]      screen      snapshot "FILE.png"
//   foreground      background      open-url "URL"
// For pickers and banners:
//   pick "ROW"      pick-date "yyyy-MM-dd" | +DAYS      tap-banner PAGE | tap-banner "PICTURE"
// A tap must reach what takes taps: `tap "TEXT"` finds the text (or a picture's name) and taps
// what takes the tap there (UiDriver::tapText), and fails with the reason when nothing does.
// For rows that slide open:
//   swipe-row "ROW" [left|right]   drags a row's content sideways: left opens a row's menu;
//   its buttons are then tapped by their titles or pictures
// For lists that pull and maps:
//   pull-to-refresh [@name]   load-more [@name]   tap-pin "TITLE"   tap-callout "TITLE"
// For what the script learns as it plays:
//   remember NAME @name   keeps the text the named view shows now; a later `$NAME` stands for
//   that text wherever a "TEXT" is taken (an order's number, read before it is cancelled, to
//   find that order again after)
// More can be added (addCommand) by the program and by stand-ins that need their own (the
// camera's `scan`, the simulated payments' `wallet` and `card`), in the same style.
// The first failing command ends the run; nothing is retried.
class ScriptRunner {
public:
    // What a command does; an Error's reason becomes the failure's reason.
    using Action = std::function<foundation::Result<void>(const ScriptCommand&, ScriptRunner&)>;
    // Whether a command's arguments are right: none when they are, else the reason.
    using Check = std::function<std::optional<std::string>(const ScriptCommand&)>;

    explicit ScriptRunner(UiDriver& driver, ScriptRunnerOptions options = {});

    // A command of the caller's own (it replaces a built-in one of the same name).
    void addCommand(const std::string& name, Check check, Action action);

    // Refuses a script with an unknown command or wrong arguments, before anything runs.
    std::optional<ScriptFailure> check(const Script& script) const;
    // Checks, then runs every command; none when the whole script went well.
    std::optional<ScriptFailure> run(const Script& script);

    UiDriver& driver() { return driver_; }
    const ScriptRunnerOptions& options() const { return options_; }
    std::ostream& out() const;

private:
    struct Command {
        Check check;
        Action action;
    };
    // The built-in commands, a group at a time (ScriptRunnerCommands.cpp and the two beside it).
    void addBuiltInCommands();
    void addTouchCommands();
    void addTypingCommands();
    void addWaitCommand();
    void addExpectations();
    void addOutputCommands();
    void addApplicationCommands();
    void addPickerAndBannerCommands();
    void addListAndMapCommands();
    void addRememberCommand();
    foundation::Result<void> runOne(const ScriptCommand& command);
    // The command with each `$NAME` in it the text remembered under NAME; an Error names one
    // that nothing remembered.
    foundation::Result<ScriptCommand> withRemembered(const ScriptCommand& command) const;
    // The command as verbose output prints it.
    std::string echoOf(const ScriptCommand& command) const;

    UiDriver& driver_;
    ScriptRunnerOptions options_;
    std::map<std::string, Command> commands_;
    std::map<std::string, std::string> remembered_;  // by `remember`, for the run under way
};

}  // namespace driver
