#include "ui/TextMeasurer.h"

#include <algorithm>
#include <string_view>

#include "ui/SimpleTextMeasurer.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

const std::string kEllipsis = "\u2026";

bool isSpace(std::string_view c) {
    return c == " " || c == "\t";
}

// Words, runs of blanks and single wide characters: the pieces a line may break between.
std::vector<std::string> tokens(const std::string& paragraph, bool everyCharacter) {
    std::vector<std::string> out;
    std::string word;
    bool wordIsSpace = false;
    for (auto c : Utf8::characters(paragraph)) {
        bool space = isSpace(c);
        bool alone = everyCharacter || Utf8::isWide(Utf8::decode(c));
        if (!word.empty() && (alone || space != wordIsSpace)) {
            out.push_back(std::move(word));
            word.clear();
        }
        if (alone) {
            out.emplace_back(c);
            continue;
        }
        word += c;
        wordIsSpace = space;
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

std::string trimRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

}  // namespace

std::vector<std::string> TextMeasurer::lines(const std::string& text, const Font& font,
                                             double maxWidth, int maxLines,
                                             LineBreakMode mode) const {
    std::vector<std::string> out;
    if (text.empty()) return out;
    bool wraps = maxWidth > 0 && maxLines != 1;
    auto fits = [&](const std::string& s) { return lineWidth(s, font) <= maxWidth + 1e-9; };

    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        paragraphs.push_back(text.substr(start, nl - start));
    }
    paragraphs.push_back(text.substr(start));

    for (const auto& paragraph : paragraphs) {
        if (!wraps) {
            out.push_back(paragraph);
            continue;
        }
        std::string line;
        size_t firstLine = out.size();
        for (const auto& token : tokens(paragraph, mode == LineBreakMode::CharWrap)) {
            bool space = isSpace(Utf8::characters(token).front());
            if (fits(line + token)) {
                if (!(space && line.empty() && out.size() > firstLine)) line += token;
                continue;
            }
            if (space) {
                out.push_back(trimRight(line));
                line.clear();
                continue;
            }
            if (!line.empty()) {
                out.push_back(trimRight(line));
                line.clear();
            }
            if (fits(token)) {
                line = token;
                continue;
            }
            // A word wider than a whole line is broken between characters.
            for (auto c : Utf8::characters(token)) {
                if (!line.empty() && !fits(line + std::string(c))) {
                    out.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        out.push_back(trimRight(line));
    }

    bool truncating = mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
                      mode == LineBreakMode::TruncateMiddle;
    bool cut = false;
    if (maxLines > 0 && out.size() > static_cast<size_t>(maxLines)) {
        // The last line shown carries on with what follows, so that its ellipsis says so.
        std::string rest = out[maxLines - 1];
        for (size_t i = maxLines; i < out.size(); ++i) rest += " " + out[i];
        out.resize(maxLines);
        out.back() = rest;
        cut = true;
    }
    if (!truncating || maxWidth <= 0) {
        if (cut && truncating) out.back() += kEllipsis;
        return out;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        bool last = i + 1 == out.size();
        if (fits(out[i]) && !(last && cut)) continue;
        auto chars = Utf8::characters(out[i]);
        LineBreakMode how = out.size() > 1 ? LineBreakMode::TruncateTail : mode;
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
        // The most characters that fit beside the ellipsis, at least one fewer than the line
        // has. The width only grows with what is kept, so the search gallops up from nothing
        // and then halves: it measures texts about as long as what fits, never the whole line
        // over and over, and a long text costs time in proportion to its length.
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
        out[i] = keeping(fitting);
    }
    return out;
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
}  // namespace

const TextMeasurer& TextMeasurer::current() {
    return *slot();
}

std::shared_ptr<TextMeasurer> TextMeasurer::currentShared() {
    return slot();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
    slot() = measurer ? std::move(measurer) : std::make_shared<SimpleTextMeasurer>();
}

}  // namespace ui
