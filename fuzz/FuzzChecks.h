#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the targets take their inputs apart with and check their readers' answers against.
namespace fuzz {

// The input cut at each "\n--\n" into at most `count` parts, the last taking the rest; parts
// past the separators found are empty. Seeds with several parts stay readable text.
std::vector<std::string_view> parts(std::string_view input, size_t count);

// The stand-in for a secret an input may carry (the first bytes of a signing key, as a wallet
// answer once put them into a parse error): seeds hold it where readers stop, and the fuzzer
// moves it about. A marker is used rather than any text of the input because the readers' own
// comparisons teach the fuzzer their messages' words, which then turn up in its inputs.
inline constexpr std::string_view kMarker = "MIIEvQIBADANBgkqhkiG9w0B";
// Whether `text` holds any 6 bytes of the marker.
bool holdsMarker(std::string_view text);
// Fails when `message` (an error or a log line) holds any of the marker or, with `asciiOnly`,
// a byte that is not printable ASCII: the readers' own words are, so any other byte came from
// the input. Errors and log lines name where an input went wrong, never what it held.
void checkNamesNothingOf(std::string_view message, std::string_view what, bool asciiOnly = true);

// Strict UTF-8: no stray continuation byte, overlong form, surrogate or code point past U+10FFFF.
bool isUtf8(std::string_view text);

// A folder of this process's own for targets that read files, emptied at the first call and
// removed at exit.
const std::filesystem::path& scratchFolder();

}  // namespace fuzz
