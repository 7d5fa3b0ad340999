#pragma once

#include <filesystem>
#include <istream>
#include <string_view>

#include "driver/ScriptCommand.h"
#include "foundation/Result.h"

namespace driver {

// Reads the line-based script language: UTF-8, one command a line, blank lines and lines
// starting with # ignored. A line is a command word followed by arguments separated by blanks:
// texts in double quotes (\" and \\ stand for a quote and a backslash), @names and bare words.
// Which commands exist and what they take is the runner's business; this only splits lines.
// A fault answers an Error with the line it is on.
class ScriptParser {
public:
    static foundation::Result<Script> parse(std::string_view text);
    // The whole stream, then parse (standard input for "-").
    static foundation::Result<Script> parse(std::istream& input);
    // An unreadable file answers an Error naming it (line 0).
    static foundation::Result<Script> parseFile(const std::filesystem::path& file);
};

}  // namespace driver
