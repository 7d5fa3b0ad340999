#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace driver {

// One word of a script line, as written.
struct ScriptArgument {
    enum class Kind {
        Text,  // "in double quotes", escapes resolved
        Name,  // @outletName, without the @
        Word,  // anything else: numbers, directions
    };
    Kind kind = Kind::Word;
    std::string value;

    bool operator==(const ScriptArgument&) const = default;
};

// One command line of a script: its name and its arguments.
struct ScriptCommand {
    int line = 0;  // 1-based, in the script's text
    std::string name;
    std::vector<ScriptArgument> arguments;
    std::string source;  // the line as written, without surrounding blanks

    // Whether the arguments are exactly of these kinds, in this order.
    bool takes(std::initializer_list<ScriptArgument::Kind> kinds) const;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

}  // namespace driver
