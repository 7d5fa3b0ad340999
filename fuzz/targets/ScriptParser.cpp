// The scripts the program plays (--script): a person's own file, cheap to read with care too.
#include <algorithm>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "driver/ScriptParser.h"

QUORIN_FUZZ_TARGET(ScriptParser) {
    auto script = driver::ScriptParser::parse(input);
    int lines = 1 + static_cast<int>(std::count(input.begin(), input.end(), '\n'));
    if (!script) {
        fuzz::check(script.error().line >= 1 && script.error().line <= lines,
                    "an error names a line of the script");
        return;
    }
    int previous = 0;
    for (const auto& command : script->commands) {
        fuzz::check(command.line > previous && command.line <= lines, "commands in line order");
        fuzz::check(!command.name.empty(), "a command has a name");
        previous = command.line;
    }
}
