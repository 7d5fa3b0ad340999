#include "FuzzChecks.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

std::vector<std::string_view> parts(std::string_view input, size_t count) {
    constexpr std::string_view kSeparator = "\n--\n";
    std::vector<std::string_view> cut;
    while (cut.size() + 1 < count) {
        size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        cut.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    cut.push_back(input);
    cut.resize(count);
    return cut;
}

const std::string_view kReaderWording =
    "The answer is not JSON: syntax error while parsing value object key object separator array "
    "- unexpected end of input; expected '[', '{', or a literal ']' '}' ':' ',' true literal "
    "false literal null literal string literal number literal invalid literal invalid number; "
    "expected digit after '-' '.' exponent sign invalid string: missing closing quote ill-formed "
    "UTF-8 byte forbidden character after backslash '\\u' must be followed by 4 hex digits "
    "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF must follow U+D800..U+DBFF "
    "control character must be escaped to invalid BOM; must be 0xEF 0xBB 0xBF if given "
    "lists and objects nest deeper than a number too large for a double the text could not be "
    "read as JSON at line column byte Request failed: unacceptable status content-type: none "
    "The answer's charset is unknown: The answer is not valid";

namespace {

bool isWordByte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool quotes(std::string_view message, std::string_view input, size_t span) {
    if (message.size() < span || input.size() < span) return false;
    for (size_t i = 0; i + span <= message.size(); ++i) {
        std::string_view run = message.substr(i, span);
        bool wordy = false;
        for (char c : run) wordy = wordy || isWordByte(c);
        if (wordy && input.find(run) != std::string_view::npos &&
            kReaderWording.find(run) == std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF               ? 3
                        : lead >= 0xF0 && lead <= 0xF4               ? 4
                                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
            (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

const std::filesystem::path& scratchFolder() {
    // Never destroyed, so that the removal at exit still has it.
    static const auto* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("quorin-fuzz-" + std::to_string(::getpid())));
        std::filesystem::remove_all(*path);
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

}  // namespace fuzz
