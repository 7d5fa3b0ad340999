#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace text {

// Where a paragraph may be broken, as Unicode's line breaking algorithm (UAX #14) says, taken
// from Pango's implementation: between words, after the blanks that follow a word, between
// two ideographs, but never before closing punctuation ("，", "。", "；", "）") nor after
// opening punctuation ("（", "“"). Breaking rules are never written here.
//
// Offsets are in bytes, ascending, each strictly between 0 and the text's size, and always
// fall between characters. Malformed UTF-8 is analysed as if each bad byte were a letter, so
// the offsets keep counting the text's own bytes.
class LineBreaks {
public:
    // The places a new line may start.
    static std::vector<size_t> opportunities(std::string_view paragraph);
    // The places a word too wide for a whole line may be cut, as Pango's character wrapping
    // cuts it: between characters as a member sees them (a letter keeps its accents).
    static std::vector<size_t> characterBoundaries(std::string_view paragraph);
};

}  // namespace text
