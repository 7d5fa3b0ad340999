#include "foundation/StringsTable.h"

#include <algorithm>
#include <map>

#include "foundation/Files.h"

namespace foundation {

namespace {

// Length of the UTF-8 sequence at `text[i]`, 0 when it is not valid UTF-8 (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char first = byte(i);
    if (first < 0x80) return 1;
    size_t length;
    unsigned min;
    unsigned point;
    // The lead byte gives the length, the least code point that length may hold and its own
    // payload bits. A continuation byte (10xxxxxx), or 0xF8 and above, as the lead returns 0.
    if ((first & 0xE0) == 0xC0) {
        length = 2, min = 0x80, point = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, min = 0x800, point = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, point = first & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte least of 0x80, so this overlong NUL gives 0.
    if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

// Writes a code point up to 0x10FFFF, the most readUnicodeEscape gives, as UTF-8: U+00E9 gives C3
// A9.
void appendUtf8(std::string& out, unsigned point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Holds a view of the text and a reference to the source name, so both must outlive it;
// StringsTable::parse makes and runs it in one expression.
class Parser {
public:
    Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    Result<StringsTable::Entries> run() {
        // Either UTF-16 byte-order mark is refused by name here, where the UTF-8 check would only
        // report bad bytes.
        if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF"))
            return fail(1, "is UTF-16; save it as UTF-8");
        // A UTF-8 mark is skipped, and the check and the parse both start after it.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        if (auto error = checkUtf8()) return *error;

        StringsTable::Entries entries;
        std::map<std::string, int, std::less<>> keyLines;
        for (;;) {
            if (auto error = skipBlanksAndComments()) return *error;
            if (atEnd()) break;
            int keyLine = line_;
            if (peek() != '"') return fail(line_, "expected a quoted key" + seen());
            auto key = readQuoted();
            if (!key) return key.error();
            if (auto error = expect('=', "after the key")) return *error;
            if (auto error = skipBlanksAndComments()) return *error;
            if (atEnd() || peek() != '"')
                return fail(line_, "expected a quoted text after =" + seen());
            auto value = readQuoted();
            if (!value) return value.error();
            if (auto error = expect(';', "after the text")) return *error;

            // Duplicates are looked for only once the entry has been read whole, so a repeated key
            // whose entry is broken reports the syntax error instead.
            auto [it, added] = keyLines.emplace(*key, keyLine);
            if (!added) {
                return fail(keyLine, "the key of this line is given twice (first on line " +
                                         std::to_string(it->second) + ")");
            }
            entries.emplace(std::move(*key), std::move(*value));
        }
        return entries;
    }

private:
    // peek has no bounds check: each caller tests atEnd first.
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    Error fail(int line, std::string reason) const {
        return Error{.file = source_, .line = line, .reason = std::move(reason)};
    }

    // Where something else was expected, for the error text. It names the place, never what
    // stands there: a table may come from anywhere.
    std::string seen() const {
        if (atEnd()) return ", found the end of the file";
        return " at column " + std::to_string(column(pos_));
    }

    // The column of the byte at `at` in its line, 1-based, counting characters.
    size_t column(size_t at) const {
        // The search starts from the byte before at, so a newline at at itself is not taken as
        // this line's start. It then steps a character at a time, an invalid byte counting as one.
        // For the bytes C3 A9 3D ("é=") with at on "=", one step over é gives column 2.
        size_t lineStart = text_.rfind('\n', at == 0 ? 0 : at - 1);
        size_t i = lineStart == std::string_view::npos || at == 0 ? 0 : lineStart + 1;
        size_t count = 1;
        while (i < at) {
            i += std::max<size_t>(utf8SequenceLength(text_, i), 1);
            ++count;
        }
        return count;
    }

    // Counts lines on its own, since it runs before parsing. The length test passes NUL as a
    // one-byte sequence, so NUL is tested after it.
    std::optional<Error> checkUtf8() const {
        int line = 1;
        for (size_t i = pos_; i < text_.size();) {
            size_t length = utf8SequenceLength(text_, i);
            if (length == 0) return fail(line, "holds bytes that are not UTF-8");
            // A text file holds no NUL: one is a sign of UTF-16 without its mark, or no text.
            if (text_[i] == '\0') return fail(line, "holds a NUL byte");
            if (text_[i] == '\n') ++line;
            i += length;
        }
        return std::nullopt;
    }

    std::optional<Error> expect(char wanted, const std::string& where) {
        if (auto error = skipBlanksAndComments()) return error;
        if (atEnd() || peek() != wanted)
            return fail(line_, std::string("expected ") + wanted + " " + where + seen());
        ++pos_;
        return std::nullopt;
    }

    std::optional<Error> skipBlanksAndComments() {
        while (!atEnd()) {
            char c = peek();
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_).starts_with("//")) {
                while (!atEnd() && peek() != '\n') ++pos_;
            } else if (text_.substr(pos_).starts_with("/*")) {
                int opened = line_;
                pos_ += 2;
                for (;;) {
                    if (atEnd()) return fail(opened, "comment opened here is not closed");
                    if (text_.substr(pos_).starts_with("*/")) {
                        pos_ += 2;
                        break;
                    }
                    if (peek() == '\n') ++line_;
                    ++pos_;
                }
            } else {
                break;
            }
        }
        return std::nullopt;
    }

    // Moves on only when all four are hex digits, so a failure leaves pos_ on the first.
    std::optional<unsigned> readHex4() {
        if (pos_ + 4 > text_.size()) return std::nullopt;
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text_[pos_ + k];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        pos_ += 4;
        return value;
    }

    // After "\u" or "\U": four hex digits, and for a high surrogate a second escape with the low.
    Result<unsigned> readUnicodeEscape() {
        auto unit = readHex4();
        if (!unit) return fail(line_, "\\u and \\U take four hex digits");
        if (*unit >= 0xDC00 && *unit <= 0xDFFF)
            return fail(line_, "\\u escape holds a low surrogate without its high one");
        if (*unit < 0xD800 || *unit > 0xDBFF) return *unit;
        if (!text_.substr(pos_).starts_with("\\u") && !text_.substr(pos_).starts_with("\\U"))
            return fail(line_, "\\u escape holds a high surrogate without its low one");
        pos_ += 2;
        auto low = readHex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF)
            return fail(line_, "\\u escape holds a high surrogate without its low one");
        return 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
    }

    // Called with pos_ on the opening quote, and returns with it past the closing one. Bytes other
    // than the quote, backslash and newline are copied as they stand, already checked as UTF-8. An
    // unclosed text is reported at the line it opened on.
    Result<std::string> readQuoted() {
        int opened = line_;
        ++pos_;  // the opening quote
        std::string out;
        for (;;) {
            if (atEnd()) return fail(opened, "text opened here is not closed");
            char c = peek();
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\n') return fail(line_, "line break inside a text (write \\n)");
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            if (pos_ + 1 >= text_.size()) return fail(opened, "text opened here is not closed");
            char escape = text_[pos_ + 1];
            pos_ += 2;
            switch (escape) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u':
                case 'U': {
                    auto point = readUnicodeEscape();
                    if (!point) return point.error();
                    appendUtf8(out, *point);
                    break;
                }
                default: {
                    if (escape == '\n') return fail(line_, "line break inside a text (write \\n)");
                    // pos_ - 2 is the backslash.
                    return fail(line_,
                                "unknown escape at column " + std::to_string(column(pos_ - 2)));
                }
            }
        }
    }

    std::string_view text_;
    const std::string& source_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// Files::read refuses a file past kMaxFileBytes. The path's string names the file in errors and
// stays with the table.
Result<StringsTable> StringsTable::load(const std::filesystem::path& file) {
    auto text = Files::read(file, kMaxFileBytes);
    if (!text) return text.error();
    return parse(*text, file.string());
}

Result<StringsTable> StringsTable::parse(std::string_view text, const std::string& source) {
    auto entries = Parser(text, source).run();
    if (!entries) return entries.error();
    StringsTable table;
    table.entries_ = std::move(*entries);
    table.source_ = source;
    return table;
}

// Gives a copy of the text, or nullopt for a key not in the table.
std::optional<std::string> StringsTable::lookup(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

}  // namespace foundation
