#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

// What the targets take their inputs apart with and check their readers' answers against.
namespace fuzz {

// The input cut at each "\n--\n" into at most `count` parts, the last taking the rest; parts
// past the separators found are empty. Seeds with several parts stay readable text.
std::vector<std::string_view> parts(std::string_view input, size_t count);

// Whether `message` holds a run of `span` bytes of `input` that is more than digits, blanks and
// punctuation (positions are numbers, and a message may well share a comma with the input) and
// is not the readers' own wording (an answer may say "is not JSON" too): an error or log line
// that names where an input went wrong, never what it held, holds none.
bool quotes(std::string_view message, std::string_view input, size_t span = 8);

// The words of the JSON reader's errors and of the gateway client's, which `quotes` allows.
extern const std::string_view kReaderWording;

// Strict UTF-8: no stray continuation byte, overlong form, surrogate or code point past U+10FFFF.
bool isUtf8(std::string_view text);

// A folder of this process's own for targets that read files, emptied at the first call and
// removed at exit.
const std::filesystem::path& scratchFolder();

}  // namespace fuzz
