#include "ui/TextMeasurer.h"

#include <algorithm>
#include <string_view>

#include "text/LineBreaks.h"
#include "ui/SimpleTextMeasurer.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

const std::string kEllipsis = "\u2026";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimRight(std::string line) {
    while (!line.empty() && isBlank(line.back())) line.pop_back();
    return line;
}

// [from, to) without the blanks it ends with.
size_t trimmedEnd(std::string_view text, size_t from, size_t to) {
    while (to > from && isBlank(text[to - 1])) --to;
    return to;
}

}  // namespace

std::vector<TextLine> TextMeasurer::wrap(std::string_view text, const Font& font, double maxWidth,
                                         LineBreakMode mode) const {
    std::vector<TextLine> out;
    if (text.empty()) return out;
    for (size_t start = 0;;) {
        size_t newline = text.find('\n', start);
        size_t end = newline == std::string_view::npos ? text.size() : newline;
        wrapParagraph(text.substr(start, end - start), start, font, maxWidth, mode, out);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return out;
}

// Greedy, as a phone sets text: each piece between two break opportunities goes on the line
// when the line still fits with it (its trailing blanks hang), else it starts the next line; a
// piece wider than a whole line is cut between characters, and its last part carries on.
void TextMeasurer::wrapParagraph(std::string_view paragraph, size_t offset, const Font& font,
                                 double maxWidth, LineBreakMode mode,
                                 std::vector<TextLine>& out) const {
    auto fits = [&](size_t from, size_t to) {
        std::string line(paragraph.substr(from, trimmedEnd(paragraph, from, to) - from));
        return lineWidth(line, font) <= maxWidth + 1e-9;
    };
    size_t lineStart = 0;
    size_t lineEnd = 0;
    bool insideWord = false;
    auto endLine = [&] {
        out.push_back({offset + lineStart, trimmedEnd(paragraph, lineStart, lineEnd) - lineStart,
                       insideWord});
        lineStart = lineEnd;
        insideWord = false;
    };
    auto cuts = mode == LineBreakMode::CharWrap ? text::LineBreaks::characterBoundaries(paragraph)
                                                : text::LineBreaks::opportunities(paragraph);
    cuts.push_back(paragraph.size());
    size_t pieceStart = 0;
    for (size_t pieceEnd : cuts) {
        if (lineEnd > lineStart) {
            if (fits(lineStart, pieceEnd)) {
                lineEnd = pieceEnd;
                pieceStart = pieceEnd;
                continue;
            }
            endLine();
        }
        if (fits(lineStart, pieceEnd)) {
            lineEnd = pieceEnd;
            pieceStart = pieceEnd;
            continue;
        }
        // Too wide alone: as many characters as fit on each line, at least one.
        auto characters = text::LineBreaks::characterBoundaries(
            paragraph.substr(pieceStart, pieceEnd - pieceStart));
        characters.push_back(pieceEnd - pieceStart);
        for (size_t cut : characters) {
            size_t at = pieceStart + cut;
            if (lineEnd > lineStart && !fits(lineStart, at)) {
                endLine();
                insideWord = true;
            }
            lineEnd = at;
        }
        pieceStart = pieceEnd;
    }
    endLine();
}

namespace {

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
           mode == LineBreakMode::TruncateMiddle;
}

// The text's paragraphs, each on one line: the lines when there is no width to wrap in.
std::vector<TextLine> paragraphs(const std::string& text) {
    std::vector<TextLine> ranges;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        ranges.push_back({start, nl - start});
    }
    ranges.push_back({start, text.size() - start});
    return ranges;
}

// The texts of `ranges`; when lines were cut off, the last one shown carries on with what
// follows (its breaks as blanks), so that its ellipsis says so.
std::vector<std::string> textsOf(const std::string& text, const std::vector<TextLine>& ranges,
                                 bool cut) {
    std::vector<std::string> out;
    for (const auto& range : ranges) out.push_back(text.substr(range.start, range.length));
    if (cut) {
        std::string rest = text.substr(ranges.back().start);
        std::replace(rest.begin(), rest.end(), '\n', ' ');
        out.back() = std::move(rest);
    }
    return out;
}

}  // namespace

std::vector<std::string> TextMeasurer::lines(const std::string& text, const Font& font,
                                             double maxWidth, int maxLines,
                                             LineBreakMode mode) const {
    if (text.empty()) return {};
    std::vector<TextLine> ranges =
        maxWidth > 0 && maxLines != 1 ? wrap(text, font, maxWidth, mode) : paragraphs(text);
    bool cut = maxLines > 0 && ranges.size() > static_cast<size_t>(maxLines);
    if (cut) ranges.resize(static_cast<size_t>(maxLines));
    auto out = textsOf(text, ranges, cut);
    if (!truncates(mode)) return out;
    if (maxWidth <= 0) {
        if (cut) out.back() += kEllipsis;
        return out;
    }
    // Lines of a wrapped text lose their tails; a single line is cut as the mode says.
    LineBreakMode how = out.size() > 1 ? LineBreakMode::TruncateTail : mode;
    for (size_t i = 0; i < out.size(); ++i) {
        bool lastCut = cut && i + 1 == out.size();
        if (!lastCut && lineWidth(out[i], font) <= maxWidth + 1e-9) continue;
        out[i] = truncated(out[i], font, maxWidth, how);
    }
    return out;
}

std::string TextMeasurer::truncated(const std::string& line, const Font& font, double maxWidth,
                                    LineBreakMode how) const {
    auto fits = [&](const std::string& s) { return lineWidth(s, font) <= maxWidth + 1e-9; };
    auto chars = Utf8::characters(line);
    auto join = [&](size_t from, size_t to) {
        std::string s;
        for (size_t k = from; k < to; ++k) s += chars[k];
        return s;
    };
    size_t n = chars.size();
    // The line keeping `keep` of its characters around the ellipsis (none: the ellipsis).
    auto keeping = [&](size_t keep) {
        if (how == LineBreakMode::TruncateHead) return kEllipsis + join(n - keep, n);
        if (how == LineBreakMode::TruncateMiddle) {
            size_t front = (keep + 1) / 2;
            return join(0, front) + kEllipsis + join(n - (keep - front), n);
        }
        return trimRight(join(0, keep)) + kEllipsis;
    };
    // The most characters that fit beside the ellipsis, at least one fewer than the line has.
    // The width only grows with what is kept, so the search gallops up from nothing and then
    // halves: it measures texts about as long as what fits, never the whole line over and
    // over, and a long text costs time in proportion to its length.
    size_t most = n > 0 ? n - 1 : 0;
    size_t fitting = 0;
    size_t tooMany = most + 1;
    while (fitting < most) {
        size_t probe = std::min(most, fitting == 0 ? size_t{1} : fitting * 2);
        if (!fits(keeping(probe))) {
            tooMany = probe;
            break;
        }
        fitting = probe;
    }
    while (tooMany - fitting > 1) {
        size_t middle = fitting + (tooMany - fitting) / 2;
        if (fits(keeping(middle))) {
            fitting = middle;
        } else {
            tooMany = middle;
        }
    }
    return keeping(fitting);
}

Size TextMeasurer::measure(const std::string& text, const Font& font, double maxWidth, int maxLines,
                           LineBreakMode mode) const {
    auto shown = lines(text, font, maxWidth, maxLines, mode);
    if (shown.empty()) return {0, 0};
    double width = 0;
    for (const auto& line : shown) width = std::max(width, lineWidth(line, font));
    if (maxWidth > 0) width = std::min(width, maxWidth);
    return {width, lineHeight(font) * static_cast<double>(shown.size())};
}

namespace {
std::shared_ptr<TextMeasurer>& slot() {
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<SimpleTextMeasurer>();
    return measurer;
}

uint64_t& generationSlot() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

const TextMeasurer& TextMeasurer::current() {
    return *slot();
}

std::shared_ptr<TextMeasurer> TextMeasurer::currentShared() {
    return slot();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
    slot() = measurer ? std::move(measurer) : std::make_shared<SimpleTextMeasurer>();
    ++generationSlot();
}

uint64_t TextMeasurer::generation() {
    return generationSlot();
}

}  // namespace ui
