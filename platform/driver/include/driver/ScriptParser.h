#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "driver/ScriptCommand.h"
#include "foundation/Files.h"
#include "foundation/Result.h"

namespace driver {

// Reads the line-based script language: UTF-8, one command a line, blank lines and lines
// starting with # ignored. A line is a command word followed by arguments separated by blanks:
// texts in double quotes (\" and \\ stand for a quote and a backslash), @names and bare words.
// Which commands exist and what they take is the runner's business; this only splits lines.
// A fault answers an Error with the line it is on. A script longer than kMaxBytes is refused
// after reading one byte past it (standard input may be endless).
class ScriptParser {
public:
    static constexpr size_t kMaxBytes = 4 * foundation::Files::kMiB;

    static foundation::Result<Script> parse(std::string_view text);
    // The whole stream, then parse (standard input for "-"); `name` stands for it in errors.
    static foundation::Result<Script> parse(std::istream& input, const std::string& name = "-");
    // An unreadable file answers an Error naming it (line 0).
    static foundation::Result<Script> parseFile(const std::filesystem::path& file);
};

}  // namespace driver
