/*
 * Runs a tiny subset of page script: statements that are either document.title or
 * document.getElementById(...).innerHTML = followed by a quoted string, ended by a semicolon, a
 * line break or the end. The whole script is parsed before anything changes, so a syntax error
 * returns an empty string and leaves html as it was. Each assignment then replaces that element's
 * content in html, and the result is the value of the last statement: the title for a read, the
 * assigned text for an assignment.
 */
#include "web/PageScript.h"

#include <vector>

#include "web/HtmlText.h"

namespace web {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void skipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
}

bool expect(std::string_view text, size_t& pos, std::string_view word) {
    skipBlanks(text, pos);
    if (text.substr(pos, word.size()) != word) return false;
    pos += word.size();
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly the given number of digits and moves pos only on success; "4f" gives 79.
std::optional<char32_t> readHex(std::string_view text, size_t& pos, size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    char32_t value = 0;
    for (size_t k = 0; k < digits; ++k) {
        int d = hexValue(text[pos + k]);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(d);
    }
    pos += digits;
    return value;
}

// Goes through a numeric character reference, so HtmlText turns the code point into its bytes; 233
// becomes "&#233;" before decoding.
void appendUtf8(std::string& out, char32_t c) {
    std::string ref = "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    out += HtmlText::decodeEntities(ref);
}

struct Statement {
    bool assigns = false;  // else: reads the title
    std::string id;
    std::string text;
};

}  // namespace

// pos must sit on a quote; on success it moves past the closing quote, and on any failure it is
// left where it was.
std::optional<std::string> PageScript::readStringLiteral(std::string_view text, size_t& pos) {
    if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return std::nullopt;
    char quote = text[pos];
    size_t at = pos + 1;
    std::string out;
    while (at < text.size()) {
        char c = text[at++];
        if (c == quote) {
            pos = at;
            return out;
        }
        if (c == '\n' || c == '\r') return std::nullopt;  // a line break ends no string
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= text.size()) return std::nullopt;
        char e = text[at++];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case '0':
                out += '\0';
                break;
            case '\n':
                break;  // a line continued
            case 'x': {
                auto value = readHex(text, at, 2);
                if (!value) return std::nullopt;
                appendUtf8(out, *value);
                break;
            }
            case 'u': {
                std::optional<char32_t> value;
                if (at < text.size() && text[at] == '{') {
                    size_t close = text.find('}', at);
                    if (close == std::string_view::npos || close - at < 2 || close - at > 7) {
                        return std::nullopt;
                    }
                    size_t inner = at + 1;
                    value = readHex(text, inner, close - at - 1);
                    at = close + 1;
                } else {
                    value = readHex(text, at, 4);
                    // A surrogate pair spelt as two escapes is one character.
                    if (value && *value >= 0xD800 && *value <= 0xDBFF &&
                        text.substr(at, 2) == "\\u") {
                        size_t low = at + 2;
                        auto second = readHex(text, low, 4);
                        if (second && *second >= 0xDC00 && *second <= 0xDFFF) {
                            value = 0x10000 + ((*value - 0xD800) << 10) + (*second - 0xDC00);
                            at = low;
                        }
                    }
                }
                if (!value) return std::nullopt;
                appendUtf8(out, *value);
                break;
            }
            default:
                out += e;  // \" \' \\ \/ and any other character stand for themselves
                break;
        }
    }
    return std::nullopt;
}

std::string PageScript::run(std::string_view script, std::string& html, const std::string& title) {
    std::vector<Statement> statements;
    size_t pos = 0;
    while (true) {
        skipBlanks(script, pos);
        // Stray and repeated semicolons between statements are skipped.
        while (pos < script.size() && script[pos] == ';') {
            ++pos;
            skipBlanks(script, pos);
        }
        if (pos >= script.size()) break;
        Statement statement;
        // Anything other than the two supported forms fails the whole script.
        if (!expect(script, pos, "document")) return {};
        if (!expect(script, pos, ".")) return {};
        skipBlanks(script, pos);
        if (script.substr(pos, 5) == "title") {
            pos += 5;
        } else {
            if (!expect(script, pos, "getElementById") || !expect(script, pos, "(")) return {};
            skipBlanks(script, pos);
            auto id = readStringLiteral(script, pos);
            if (!id || !expect(script, pos, ")") || !expect(script, pos, ".") ||
                !expect(script, pos, "innerHTML") || !expect(script, pos, "=")) {
                return {};
            }
            skipBlanks(script, pos);
            auto text = readStringLiteral(script, pos);
            if (!text) return {};
            statement = {true, std::move(*id), std::move(*text)};
        }
        // end marks where the statement's text stopped, so a line break is sought only in the
        // blanks after it; "document.title document.title" on one line fails.
        size_t end = pos;
        skipBlanks(script, pos);
        // A statement ends at a semicolon, at the end, or at a line break.
        bool ended = pos >= script.size() || script[pos] == ';' ||
                     script.substr(end, pos - end).find('\n') != std::string_view::npos;
        if (!ended) return {};
        statements.push_back(std::move(statement));
    }
    std::string result;
    for (const auto& statement : statements) {
        if (!statement.assigns) {
            // A read changes nothing and only makes the title the result.
            result = title;
            continue;
        }
        auto changed = HtmlText::replaceElementContent(html, statement.id, statement.text);
        // An id with no element fails the run with an empty result, though replacements made by
        // earlier statements stay in html.
        if (!changed) return {};
        html = std::move(*changed);
        result = statement.text;
    }
    return result;
}

}  // namespace web
