/*
 * Finds the byte offsets where a paragraph may break, as lines or as characters, from Pango's
 * per-character attributes. Both public calls share one walk: the bytes are made valid UTF-8 in
 * place, Pango analyses them, and each inner character start whose flag is set is kept.
 */
#include "text/LineBreaks.h"

#include <pango/pango.h>

#include <string>

namespace text {

namespace {

// Pango wants valid UTF-8. Each byte that is not part of a valid character becomes a letter,
// which keeps every offset where it was.
std::string analysable(std::string_view text) {
    std::string out(text);
    const char* start = out.data();
    const char* end = start + out.size();
    const char* at = start;
    while (at < end) {
        const char* validEnd = nullptr;
        // A false answer leaves validEnd at the first bad byte, which is overwritten and skipped;
        // "a\xFFb" becomes "axb", still three bytes.
        if (g_utf8_validate(at, end - at, &validEnd)) break;
        out[static_cast<size_t>(validEnd - start)] = 'x';
        at = validEnd + 1;
    }
    return out;
}

enum class Kind { Line, Character };

std::vector<size_t> breaks(std::string_view paragraph, Kind kind) {
    std::vector<size_t> out;
    if (paragraph.empty()) return out;
    std::string text = analysable(paragraph);
    glong characters = g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
    // Pango fills one attribute per character plus one for the position after the last.
    std::vector<PangoLogAttr> attrs(static_cast<size_t>(characters) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1,
                        pango_language_from_string("zh-cn"), attrs.data(),
                        static_cast<int>(attrs.size()));
    const char* at = text.data();
    // Starting at 1 and stopping before the last attribute skips offsets 0 and the text's size;
    // for "ab" only offset 1 can be kept.
    for (glong i = 1; i < characters; ++i) {
        at = g_utf8_next_char(at);
        const PangoLogAttr& attr = attrs[static_cast<size_t>(i)];
        if (kind == Kind::Line ? attr.is_line_break : attr.is_char_break) {
            out.push_back(static_cast<size_t>(at - text.data()));
        }
    }
    return out;
}

}  // namespace

std::vector<size_t> LineBreaks::opportunities(std::string_view paragraph) {
    return breaks(paragraph, Kind::Line);
}

std::vector<size_t> LineBreaks::characterBoundaries(std::string_view paragraph) {
    return breaks(paragraph, Kind::Character);
}

}  // namespace text
