/*
 * Checks and plays a parsed Script against a UiDriver. commands_ maps each name to an optional
 * Check, run on the arguments before anything plays, and an Action, run when the line plays; the
 * constructor registers the built-in commands, and addCommand adds or replaces one. run checks the
 * whole script first, then clears remembered_ and plays each command through runOne. runOne
 * settles the driver, substitutes remembered texts for $NAME arguments, runs the action and, when
 * verbose, prints the line and the screen. The first failure ends the run as a ScriptFailure
 * holding the line, the reason and the screen at that moment.
 */
#include "driver/ScriptRunner.h"

#include <iostream>
#include <set>

#include "Remembered.h"
#include "foundation/Log.h"

namespace driver {

using foundation::Result;

namespace {

// Wraps the text in quotes and backslashes each " and \, the two escapes parseLine reads back: a"b
// gives "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One dot per character, as a secure field shows its text.
std::string dotsFor(const std::string& text) {
    std::string dots;
    for (unsigned char c : text) {
        // A byte 10xxxxxx continues a character, so only lead bytes add a dot: "né", three bytes,
        // gives two dots.
        if ((c & 0xC0) != 0x80) dots += "\u2022";
    }
    return dots;
}

}  // namespace

std::string ScriptFailure::message() const {
    return "script line " + std::to_string(line) + ": " + reason;
}

// Puts the error's file, when it has one, in front of the reason; the screen text stays empty.
ScriptFailure ScriptFailure::fromError(const foundation::Error& error) {
    std::string reason = error.reason;
    if (!error.file.empty()) reason = error.file + ": " + reason;
    return {error.line, std::move(reason), ""};
}

ScriptRunner::ScriptRunner(UiDriver& driver, ScriptRunnerOptions options)
    : driver_(driver), options_(std::move(options)) {
    addBuiltInCommands();
}

void ScriptRunner::addCommand(const std::string& name, Check check, Action action) {
    // Assigning by name replaces any command registered earlier under the same name.
    commands_[name] = {std::move(check), std::move(action)};
}

std::ostream& ScriptRunner::out() const {
    // Writes to std::cout when no stream is set in the options.
    return options_.out ? *options_.out : std::cout;
}

// Plays nothing and uses no driver; it builds the set of names that remember lines would store, in
// script order, so later $NAME uses can be checked.
std::optional<ScriptFailure> ScriptRunner::check(const Script& script) const {
    std::set<std::string> remembered;
    for (auto& command : script.commands) {
        auto found = commands_.find(command.name);
        if (found == commands_.end()) {
            std::string known;
            for (auto& [name, _] : commands_) known += (known.empty() ? "" : ", ") + name;
            return ScriptFailure{
                command.line,
                "unknown command \"" + command.name + "\" (the commands: " + known + ")", ""};
        }
        // What is remembered is known only as the script plays: until then `$NAME` is a text,
        // once a line before remembers NAME.
        ScriptCommand checked = command;
        for (auto& argument : checked.arguments) {
            auto name = rememberedName(argument);
            if (!name) continue;
            if (!remembered.contains(*name)) {
                return ScriptFailure{command.line, "$" + *name + " is remembered by no line before",
                                     ""};
            }
            // Replaced by an empty Text, so the command's own check sees the kind the value will
            // have when the line plays.
            argument = {ScriptArgument::Kind::Text, ""};
        }
        if (found->second.check) {
            if (auto problem = found->second.check(checked)) {
                return ScriptFailure{command.line, *problem, ""};
            }
        }
        // Added only after this line passes its own check, so a remember line cannot use the name
        // it stores; arguments[0] is the NAME that remember's check required.
        if (command.name == kRemember) remembered.insert(command.arguments[0].value);
    }
    return std::nullopt;
}

Result<ScriptCommand> ScriptRunner::withRemembered(const ScriptCommand& command) const {
    ScriptCommand resolved = command;
    for (auto& argument : resolved.arguments) {
        auto name = rememberedName(argument);
        if (!name) continue;
        auto text = remembered_.find(*name);
        if (text == remembered_.end()) {
            return foundation::Error{"", 0, "nothing is remembered as $" + *name};
        }
        argument = {ScriptArgument::Kind::Text, text->second};
    }
    return resolved;
}

// Only a two-argument type into a secure field is rewritten, with its text shown as dots; any
// other command, or a field not found, echoes the source line unchanged.
std::string ScriptRunner::echoOf(const ScriptCommand& command) const {
    using Kind = ScriptArgument::Kind;
    if (command.name != "type" || command.arguments.size() != 2) return command.source;
    const ScriptArgument& target = command.arguments[0];
    std::shared_ptr<ui::TextField> field;
    if (target.kind == Kind::Name) {
        if (auto found = driver_.findAs<ui::TextField>(target.value)) field = found.value();
    } else if (auto found = driver_.findField(target.value)) {
        field = found.value();
    }
    if (!field || !field->isSecureTextEntry()) return command.source;
    std::string where = target.kind == Kind::Name ? "@" + target.value : quoted(target.value);
    return command.name + " " + where + " " + quoted(dotsFor(command.arguments[1].value));
}

Result<void> ScriptRunner::runOne(const ScriptCommand& command) {
    // Settling first lets the previous command's effects land before this one looks at the screen.
    if (auto settled = driver_.settle(options_.settleLimit); !settled) return settled;
    std::string echo;
    if (options_.verbose) {
        // Looked at before the command runs, while the field it types into is surely there.
        echo = echoOf(command);
        // The log's lines (requests, answers) can then be read against the screens printed.
        foundation::log("script: line {} ({})", command.line, command.name);
    }
    auto resolved = withRemembered(command);
    if (!resolved) return resolved.error();
    // at() cannot miss because check has already refused unknown names. The action gets the
    // resolved copy, while the echo and the log use the line as written.
    if (auto done = commands_.at(command.name).action(resolved.value(), *this); !done) return done;
    if (options_.verbose) {
        // The screen after a command is only worth printing once its effects have landed.
        if (auto settled = driver_.settle(options_.settleLimit); !settled) return settled;
        out() << "== line " << command.line << ": " << echo << "\n"
              << driver_.screenAsText() << std::flush;
    }
    return {};
}

std::optional<ScriptFailure> ScriptRunner::run(const Script& script) {
    if (auto refused = check(script)) return refused;
    // Cleared only after check passes, so a refused script leaves the previous run's texts in
    // place, and a new run never sees them.
    remembered_.clear();
    for (auto& command : script.commands) {
        auto done = runOne(command);
        // The screen is captured right after the failure so the reason can be read against it.
        if (!done) return ScriptFailure{command.line, done.error().reason, driver_.screenAsText()};
        if (options_.afterCommand) {
            // afterCommand runs only after a command succeeds, and its failure stops the run the
            // same way.
            if (auto after = options_.afterCommand(command); !after) {
                return ScriptFailure{command.line, after.error().reason, driver_.screenAsText()};
            }
        }
    }
    return std::nullopt;
}

}  // namespace driver
