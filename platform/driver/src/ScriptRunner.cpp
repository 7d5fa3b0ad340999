#include "driver/ScriptRunner.h"

#include <iostream>

namespace driver {

using foundation::Result;

std::string ScriptFailure::message() const {
    return "script line " + std::to_string(line) + ": " + reason;
}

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
    commands_[name] = {std::move(check), std::move(action)};
}

std::ostream& ScriptRunner::out() const {
    return options_.out ? *options_.out : std::cout;
}

std::optional<ScriptFailure> ScriptRunner::check(const Script& script) const {
    for (auto& command : script.commands) {
        auto found = commands_.find(command.name);
        if (found == commands_.end()) {
            std::string known;
            for (auto& [name, _] : commands_) known += (known.empty() ? "" : ", ") + name;
            return ScriptFailure{
                command.line,
                "unknown command \"" + command.name + "\" (the commands: " + known + ")", ""};
        }
        if (found->second.check) {
            if (auto problem = found->second.check(command)) {
                return ScriptFailure{command.line, *problem, ""};
            }
        }
    }
    return std::nullopt;
}

Result<void> ScriptRunner::runOne(const ScriptCommand& command) {
    if (auto settled = driver_.settle(options_.settleLimit); !settled) return settled;
    if (auto done = commands_.at(command.name).action(command, *this); !done) return done;
    if (options_.verbose) {
        // The screen after a command is only worth printing once its effects have landed.
        if (auto settled = driver_.settle(options_.settleLimit); !settled) return settled;
        out() << "== line " << command.line << ": " << command.source << "\n"
              << driver_.screenAsText() << std::flush;
    }
    return {};
}

std::optional<ScriptFailure> ScriptRunner::run(const Script& script) {
    if (auto refused = check(script)) return refused;
    for (auto& command : script.commands) {
        auto done = runOne(command);
        if (!done) return ScriptFailure{command.line, done.error().reason, driver_.screenAsText()};
        if (options_.afterCommand) {
            if (auto after = options_.afterCommand(command); !after) {
                return ScriptFailure{command.line, after.error().reason, driver_.screenAsText()};
            }
        }
    }
    return std::nullopt;
}

}  // namespace driver
