/*
 * Checks that a command's arguments match a list of kinds one by one, by kind only; differing
 * counts fail.
 */
#include "driver/ScriptCommand.h"

#include <algorithm>

namespace driver {

bool ScriptCommand::takes(std::initializer_list<ScriptArgument::Kind> kinds) const {
    return std::equal(arguments.begin(), arguments.end(), kinds.begin(), kinds.end(),
                      [](const ScriptArgument& a, ScriptArgument::Kind k) { return a.kind == k; });
}

}  // namespace driver
