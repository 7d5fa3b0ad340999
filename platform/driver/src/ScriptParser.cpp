/*
 * Turns script text into a Script with one ScriptCommand for each line that is neither blank nor a
 * comment. parse(text) drops a leading UTF-8 byte order mark and splits the text at '\n'. Each
 * line must be well-formed UTF-8; it is then trimmed, skipped if empty or starting with '#', and
 * otherwise split by parseLine into a command name and its arguments: quoted texts, @names and
 * bare words. The stream and file overloads read at most kMaxBytes through foundation::Files::read
 * and pass the text to parse(text). The first bad line stops parsing and returns an Error that
 * carries its line number.
 */
#include "driver/ScriptParser.h"

namespace driver {

using foundation::Error;
using foundation::Result;

namespace {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates.
bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A
        // continuation byte (10xxxxxx) or 0xF8 and above gives 0 and fails, e.g. 0xC3 >> 5 == 6
        // gives 2.
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
        // A sequence cut off by the end of the line fails here, before any byte past the end is
        // read.
        if (length == 0 || i + length > text.size()) return false;
        // Keeps only the payload bits of the lead byte: for length 2, 0xFF >> 3 == 0x1F keeps five
        // bits; for 3 it keeps four; for 4 it keeps three.
        char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, so "C0 80", which decodes to 0, is
        // rejected as overlong. The bound 0x10FFFF rejects leads such as F5 as well as F4 90 and
        // above.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Strips '\r' along with blanks so CRLF line endings disappear; blanks inside the line are kept.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Expects a trimmed, non-empty line. The first token becomes the command name and the rest become
// arguments; errors carry no file, and the columns in their reasons are 1-based.
Result<ScriptCommand> parseLine(std::string_view line, int number) {
    auto fail = [number](std::string reason) { return Error{"", number, std::move(reason)}; };
    ScriptCommand command;
    command.line = number;
    command.source = std::string(line);
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        ScriptArgument argument;
        if (line[i] == '"') {
            argument.kind = ScriptArgument::Kind::Text;
            // start is the index of the opening quote, so start + 1 is its column.
            size_t start = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                argument.value += c;
            }
            if (!closed) {
                return fail("the text starting at column " + std::to_string(start + 1) +
                            " has no closing \"");
            }
            // i is one past the closing quote, so i is that quote's 1-based column; "x"y fails
            // here.
            if (i < line.size() && !isBlank(line[i])) {
                return fail("a blank must follow the closing \" at column " + std::to_string(i));
            }
        } else {
            size_t start = i;
            while (i < line.size() && !isBlank(line[i])) {
                // A quote inside a word, as in tap"OK", is refused rather than read as the start
                // of a text.
                if (line[i] == '"') {
                    return fail("a \" inside the word starting at column " +
                                std::to_string(start + 1) + " (put a blank before a text)");
                }
                ++i;
            }
            // The word is never empty: line[start] is neither blank nor '"', so front() is safe.
            std::string_view word = line.substr(start, i - start);
            // Only a leading @ makes a Name, and the @ is dropped from its value (@save gives
            // save); a lone @ is refused.
            if (word.front() == '@') {
                if (word.size() == 1) return fail("@ must be followed by an outlet name");
                argument.kind = ScriptArgument::Kind::Name;
                word.remove_prefix(1);
            }
            argument.value = std::string(word);
        }
        // The first token must be a bare word, so "OK" tap or @save tap fails here.
        if (command.name.empty() && command.arguments.empty() &&
            argument.kind != ScriptArgument::Kind::Word) {
            return fail(
                "a line must start with a command, not " +
                std::string(argument.kind == ScriptArgument::Kind::Text ? "a text" : "a name"));
        }
        if (command.name.empty()) {
            command.name = argument.value;
        } else {
            command.arguments.push_back(std::move(argument));
        }
    }
    return command;
}

}  // namespace

Result<Script> ScriptParser::parse(std::string_view text) {
    // The mark is removed only at the very start of the text, before any line is counted.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    Script script;
    int number = 0;
    while (!text.empty()) {
        ++number;
        // A last line without '\n' is still parsed, and a text ending in '\n' yields no extra
        // empty line because the loop stops once text is empty.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Checked before trimming and counted even for blank and comment lines, so reported
        // numbers match the lines of the source.
        if (!isValidUtf8(line)) return Error{"", number, "the line is not valid UTF-8"};
        line = trim(line);
        // A line is a comment only when '#' is its first non-blank character; a '#' later in a
        // line is ordinary text.
        if (line.empty() || line.front() == '#') continue;
        auto command = parseLine(line, number);
        // No partial Script is returned: the first failing line ends parsing.
        if (!command) return command.error();
        script.commands.push_back(std::move(command.value()));
    }
    return script;
}

Result<Script> ScriptParser::parse(std::istream& input, const std::string& name) {
    auto text = foundation::Files::read(input, kMaxBytes, name);
    if (!text) return text.error();
    return parse(*text);
}

Result<Script> ScriptParser::parseFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw; if the query fails it yields false, and the read
    // below reports the problem.
    if (std::filesystem::is_directory(file, error)) {
        return Error{file.string(), 0, "is a folder, not a script"};
    }
    auto text = foundation::Files::read(file, kMaxBytes);
    if (!text) return text.error();
    return parse(*text);
}

}  // namespace driver
