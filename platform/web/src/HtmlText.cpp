/*
 * Turns HTML source into an HtmlDocument: a title plus a list of text blocks (paragraphs,
 * headings, list items, preformatted runs). parse first repairs the bytes with validUtf8, then the
 * Lexer cuts them into text, tag and skipped tokens, and parse feeds them to a BlockBuilder that
 * collapses blanks and closes a block whenever a block-level tag opens or closes. The Lexer holds
 * one piece of state between calls: after an opening script, style, title or textarea tag, its
 * next token is the raw body up to the matching closing tag. replaceElementContent reuses the same
 * Lexer to find an element by id and splice new content into the source.
 */
#include "web/HtmlText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace web {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ASCII only: bytes of a multi-byte UTF-8 sequence pass through unchanged, so case folding never
// alters other characters.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

// Where `needle` (lower case) next occurs in `text` from `from`, ignoring case; npos if never.
size_t findNoCase(std::string_view text, std::string_view needle, size_t from) {
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && lower(text[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Example: U+2014 takes the three-byte branch. The 0x110000 that decodeEntities uses for numbers
// too large ends up here as U+FFFD.
void appendUtf8(std::string& out, char32_t c) {
    // Nothing a reader could see comes from a null, a surrogate or a value past Unicode.
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Names are compared exactly, so "&AMP;" is not decoded. The array's size must match the number of
// entries listed.
constexpr std::array<std::pair<std::string_view, char32_t>, 34> kNamedEntities{{
    {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},       {"quot", U'"'},    {"apos", U'\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},      {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"middot", 0xB7},  {"bull", 0x2022},   {"yen", 0xA5},     {"euro", 0x20AC},
    {"pound", 0xA3},   {"cent", 0xA2},    {"times", 0xD7},    {"divide", 0xF7},  {"deg", 0xB0},
    {"plusmn", 0xB1},  {"laquo", 0xAB},   {"raquo", 0xBB},    {"sect", 0xA7},    {"para", 0xB6},
    {"emsp", 0x2003},  {"ensp", 0x2002},  {"thinsp", 0x2009}, {"shy", 0xAD},
}};

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case

    // With a repeated attribute, the first one wins.
    const std::string* attribute(std::string_view attributeName) const {
        for (const auto& [key, value] : attributes) {
            if (key == attributeName) return &value;
        }
        return nullptr;
    }
};

enum class TokenKind { Text, Tag, Skipped };

struct Token {
    TokenKind kind = TokenKind::Text;
    // A half-open range; begin equals end for an empty raw body such as "<title></title>".
    size_t begin = 0, end = 0;  // the token's bytes in the source
    Tag tag;
};

// Splits HTML into texts and tags; comments, declarations and the bodies of scripts and
// styles come out as skipped runs.
class Lexer {
public:
    explicit Lexer(std::string_view html) : html_(html) {}

    bool done() const { return pos_ >= html_.size(); }

    // Callers must check done() first: html_[pos_] is read without a bounds check.
    Token next() {
        Token token;
        token.begin = pos_;
        // A raw body ends where its closing tag begins, so that tag comes out as a Tag token on
        // the next call. Without a closing tag, the rest of the input is the body.
        if (!rawUntil_.empty()) {
            size_t close = findNoCase(html_, rawUntil_, pos_);
            pos_ = close == std::string_view::npos ? html_.size() : close;
            rawUntil_.clear();
            token.kind = rawIsText_ ? TokenKind::Text : TokenKind::Skipped;
            token.end = pos_;
            return token;
        }
        // A '<' that starts no markup begins a text run. Example: "a < b" gives "a " and then "<
        // b".
        if (html_[pos_] != '<' || !readMarkup(token)) {
            // Text runs to the next '<' that may start markup.
            size_t at = pos_ + 1;
            while (at < html_.size() && html_[at] != '<') ++at;
            pos_ = at;
            token.kind = TokenKind::Text;
        }
        token.end = pos_;
        return token;
    }

private:
    bool readMarkup(Token& token) {
        std::string_view rest = html_.substr(pos_);
        if (rest.starts_with("<!--")) {
            // The search starts after "<!--", so "<!-->" does not close itself. An unclosed
            // comment swallows the rest of the input.
            size_t close = html_.find("-->", pos_ + 4);
            pos_ = close == std::string_view::npos ? html_.size() : close + 3;
            token.kind = TokenKind::Skipped;
            return true;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            size_t close = html_.find('>', pos_);
            pos_ = close == std::string_view::npos ? html_.size() : close + 1;
            token.kind = TokenKind::Skipped;
            return true;
        }
        size_t at = pos_ + 1;
        bool closing = at < html_.size() && html_[at] == '/';
        if (closing) ++at;
        // "</" or '<' followed by a non-letter (such as "<3" or "< ") is plain text.
        if (at >= html_.size() || !isLetter(html_[at])) return false;  // a '<' in the text
        Tag& tag = token.tag;
        tag.closing = closing;
        size_t nameStart = at;
        while (at < html_.size() && !isBlank(html_[at]) && html_[at] != '/' && html_[at] != '>') {
            ++at;
        }
        tag.name = lowered(html_.substr(nameStart, at - nameStart));
        readAttributes(at, tag);
        token.kind = TokenKind::Tag;
        // A self-closing "<script/>" does not start raw mode. Otherwise the whole rest of the page
        // would be skipped.
        if (!tag.closing && !tag.selfClosing) {
            if (tag.name == "script" || tag.name == "style") {
                rawUntil_ = "</" + tag.name;
                rawIsText_ = false;
            } else if (tag.name == "title" || tag.name == "textarea") {
                rawUntil_ = "</" + tag.name;
                rawIsText_ = true;
            }
        }
        return true;
    }

    // Sets pos_ just past the tag's '>'. Quoted values may contain '>' or '/'. An unquoted value
    // stops only at a blank or '>', so href=/a/b keeps its slashes.
    void readAttributes(size_t at, Tag& tag) {
        while (at < html_.size()) {
            char c = html_[at];
            if (c == '>') {
                pos_ = at + 1;
                return;
            }
            if (c == '/' || isBlank(c)) {
                if (c == '/' && at + 1 < html_.size() && html_[at + 1] == '>') {
                    tag.selfClosing = true;
                }
                ++at;
                continue;
            }
            // An attribute starting with '=' gets an empty name, and the '=' branch below still
            // advances `at`, so the loop always makes progress.
            size_t nameStart = at;
            while (at < html_.size() && !isBlank(html_[at]) && html_[at] != '=' &&
                   html_[at] != '>' && html_[at] != '/') {
                ++at;
            }
            std::string name = lowered(html_.substr(nameStart, at - nameStart));
            while (at < html_.size() && isBlank(html_[at])) ++at;
            std::string value;
            if (at < html_.size() && html_[at] == '=') {
                ++at;
                while (at < html_.size() && isBlank(html_[at])) ++at;
                if (at < html_.size() && (html_[at] == '"' || html_[at] == '\'')) {
                    char quote = html_[at++];
                    size_t close = html_.find(quote, at);
                    // An unclosed quote runs to the end of the input, and the tag then ends there
                    // through the final line below.
                    if (close == std::string_view::npos) close = html_.size();
                    value = HtmlText::decodeEntities(html_.substr(at, close - at));
                    at = std::min(html_.size(), close + 1);
                } else {
                    size_t valueStart = at;
                    while (at < html_.size() && !isBlank(html_[at]) && html_[at] != '>') ++at;
                    value = HtmlText::decodeEntities(html_.substr(valueStart, at - valueStart));
                }
            }
            tag.attributes.emplace_back(std::move(name), std::move(value));
        }
        pos_ = html_.size();  // a tag cut off at the end: the rest is not text
    }

    std::string_view html_;
    size_t pos_ = 0;
    std::string rawUntil_;
    bool rawIsText_ = false;
};

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool startsBlock(const std::string& name) {
    return isOneOf(name,
                   {"address",    "article", "aside",  "blockquote", "body", "caption", "center",
                    "dd",         "details", "dialog", "div",        "dl",   "dt",      "fieldset",
                    "figcaption", "figure",  "footer", "form",       "h1",   "h2",      "h3",
                    "h4",         "h5",      "h6",     "header",     "hr",   "html",    "li",
                    "main",       "nav",     "ol",     "p",          "pre",  "section", "summary",
                    "table",      "tbody",   "tfoot",  "thead",      "tr",   "ul"});
}

bool isVoid(const std::string& name) {
    return isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                          "meta", "param", "source", "track", "wbr"});
}

// Collects text into blocks as the tags open and close them.
class BlockBuilder {
public:
    // Inside pre, text is kept as it is, minus carriage returns. Elsewhere, any run of blanks
    // becomes one space, and only between visible characters. Example: "  a \n b" appends "a b".
    // No space follows a line break.
    void text(std::string_view raw) {
        std::string decoded = HtmlText::decodeEntities(raw);
        if (preDepth_ > 0) {
            for (char c : decoded) {
                if (c != '\r') buffer_ += c;
            }
            return;
        }
        for (char c : decoded) {
            if (isBlank(c)) {
                pendingBlank_ = true;
                continue;
            }
            if (pendingBlank_ && !buffer_.empty() && buffer_.back() != '\n') buffer_ += ' ';
            pendingBlank_ = false;
            buffer_ += c;
        }
    }

    // Clearing the pending blank keeps a line after <br> from starting with a space.
    void lineBreak() {
        buffer_ += '\n';
        pendingBlank_ = false;
    }

    // Table cells are joined by a single space rather than split into blocks.
    void separate() { pendingBlank_ = true; }

    // Example: for "<li><p>Item</p></li>", the <p> arrives with an empty buffer while kind_ is
    // ListItem, so "Item" stays in the list item instead of becoming a paragraph.
    void open(const std::string& name) {
        bool container = name == "p" || name == "div";
        // A paragraph right inside a list item or heading still belongs to it.
        if (container && trimmed().empty() && kind_ != HtmlBlockKind::Paragraph) return;
        flush();
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            kind_ = HtmlBlockKind::Heading;
            level_ = name[1] - '0';
        } else if (name == "li") {
            kind_ = HtmlBlockKind::ListItem;
        } else if (name == "pre") {
            kind_ = HtmlBlockKind::Preformatted;
            ++preDepth_;
        }
    }

    // Any closing block tag ends the current block. preDepth_ counts nested pre elements, so text
    // stays preformatted until the outermost one closes.
    void close(const std::string& name) {
        flush();
        if (name == "pre" && preDepth_ > 0) --preDepth_;
        kind_ = preDepth_ > 0 ? HtmlBlockKind::Preformatted : HtmlBlockKind::Paragraph;
    }

    // A block that holds only blanks is dropped. A Heading's level is kept only on its own block.
    // The kind returns to Paragraph unless the builder is still inside pre.
    void flush() {
        std::string text = trimmed();
        if (!text.empty()) {
            blocks_.push_back({kind_, kind_ == HtmlBlockKind::Heading ? level_ : 0, text});
        }
        buffer_.clear();
        pendingBlank_ = false;
        level_ = 0;
        if (kind_ != HtmlBlockKind::Preformatted) kind_ = HtmlBlockKind::Paragraph;
    }

    std::vector<HtmlBlock> take() {
        flush();
        return std::move(blocks_);
    }

private:
    // Inside pre, only leading newlines are trimmed, so the first line keeps its indentation.
    // Trailing blanks are always trimmed.
    std::string trimmed() const {
        size_t first = 0;
        while (first < buffer_.size() && isBlank(buffer_[first]) &&
               (preDepth_ == 0 || buffer_[first] == '\n')) {
            ++first;
        }
        size_t last = buffer_.size();
        while (last > first && isBlank(buffer_[last - 1])) --last;
        return buffer_.substr(first, last - first);
    }

    std::vector<HtmlBlock> blocks_;
    std::string buffer_;
    bool pendingBlank_ = false;
    HtmlBlockKind kind_ = HtmlBlockKind::Paragraph;
    int level_ = 0;
    int preDepth_ = 0;
};

// Leading and trailing blanks vanish and inner runs become one space. Example: " a  b " gives "a
// b".
std::string collapseBlanks(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (isBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

// Blocks are separated by an empty line, and list items get a bullet.
std::string HtmlDocument::plainText() const {
    std::string out;
    for (const auto& block : blocks) {
        if (!out.empty()) out += "\n\n";
        if (block.kind == HtmlBlockKind::ListItem) out += "• ";
        out += block.text;
    }
    return out;
}

// validUtf8 runs first, so the lexer and entity decoding only ever see well-formed UTF-8.
HtmlDocument HtmlText::parse(std::string_view source) {
    std::string html = validUtf8(source);
    HtmlDocument document;
    BlockBuilder builder;
    Lexer lexer(html);
    std::string openRaw;  // the element whose raw text comes next (title, textarea)
    while (!lexer.done()) {
        Token token = lexer.next();
        std::string_view bytes =
            std::string_view(html).substr(token.begin, token.end - token.begin);
        switch (token.kind) {
            case TokenKind::Skipped:
                break;
            case TokenKind::Text:
                if (openRaw == "title") {
                    // Tags inside a title are part of its raw text. A later title element replaces
                    // an earlier one.
                    document.title = collapseBlanks(decodeEntities(bytes));
                } else {
                    builder.text(bytes);
                }
                // Only the text token right after an opening title or textarea tag is raw.
                // Clearing here keeps later text from being taken for the title.
                openRaw.clear();
                break;
            case TokenKind::Tag: {
                const Tag& tag = token.tag;
                openRaw = !tag.closing && (tag.name == "title" || tag.name == "textarea")
                              ? tag.name
                              : std::string();
                // A closing </br> is ignored; only an opening or self-closing br breaks the line.
                if (tag.name == "br") {
                    if (!tag.closing) builder.lineBreak();
                } else if (tag.name == "td" || tag.name == "th") {
                    builder.separate();
                } else if (tag.name == "hr") {
                    builder.flush();
                } else if (startsBlock(tag.name)) {
                    if (tag.closing) {
                        builder.close(tag.name);
                    } else {
                        builder.open(tag.name);
                        // A self-closing block tag such as "<div/>" opens and closes at once,
                        // leaving no block open.
                        if (tag.selfClosing) builder.close(tag.name);
                    }
                }
                break;
            }
        }
    }
    document.blocks = builder.take();
    return document;
}

// The whole text becomes a single preformatted block. Carriage returns and trailing blanks are
// dropped, leading blanks are kept, and empty input gives no blocks.
HtmlDocument HtmlText::plain(std::string_view text) {
    HtmlDocument document;
    std::string valid = validUtf8(text);
    std::string kept;
    for (char c : valid) {
        if (c != '\r') kept += c;
    }
    while (!kept.empty() && isBlank(kept.back())) kept.pop_back();
    if (!kept.empty()) document.blocks.push_back({HtmlBlockKind::Preformatted, 0, kept});
    return document;
}

// A reference needs its ';'. An unknown or malformed one (such as "&foo;") is copied as written:
// only its '&' is emitted, and scanning resumes at the next byte.
std::string HtmlText::decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        size_t semicolon = text.find(';', i + 1);
        // At most 31 characters between '&' and ';'; anything longer is treated as text.
        if (semicolon == std::string_view::npos || semicolon - i > 32) {
            out += text[i++];
            continue;
        }
        std::string_view name = text.substr(i + 1, semicolon - i - 1);
        std::optional<char32_t> value;
        // "&#;" has a one-character name, so it falls to the named lookup and is copied as
        // written.
        if (name.size() >= 2 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            // With at most eight digits, `number` cannot overflow 32 bits, in decimal or in hex.
            // Example: "&#x41;" becomes 'A'.
            bool valid = !digits.empty() && digits.size() <= 8;
            uint32_t number = 0;
            for (char c : digits) {
                int d = (c >= '0' && c <= '9')        ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                if (d < 0) {
                    valid = false;
                    break;
                }
                number = number * (hex ? 16 : 10) + static_cast<uint32_t>(d);
            }
            // Values past Unicode are clamped to 0x110000, which appendUtf8 turns into U+FFFD;
            // "&#0;" becomes U+FFFD as well.
            if (valid) value = static_cast<char32_t>(std::min<uint32_t>(number, 0x110000));
        } else {
            for (const auto& [known, code] : kNamedEntities) {
                if (name == known) value = code;
            }
        }
        if (!value) {
            out += text[i++];
            continue;
        }
        appendUtf8(out, *value);
        i = semicolon + 1;
    }
    return out;
}

// Each byte that does not start a well-formed sequence becomes one U+FFFD, and scanning resumes at
// the very next byte. Example: "\xC3(" gives U+FFFD then "(". Stray continuation bytes (0x80 to
// 0xBF) and bytes from 0xF8 up get length 0.
std::string HtmlText::validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1   ? byte
                        : length == 2 ? byte & 0x1F
                        : length == 3 ? byte & 0x0F
                                      : byte & 0x07;
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        if (valid && ((length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                      (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
                      (code >= 0xD800 && code <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// Finds the first opening tag whose decoded id attribute equals `id` exactly, then counts nested
// tags of the same name to find its closing tag. The opening and closing tags are kept, and only
// what lies between them is replaced. Example: `<div id="a"><div>x</div></div>` with "y" gives
// `<div id="a">y</div>`.
std::optional<std::string> HtmlText::replaceElementContent(std::string_view html,
                                                           std::string_view id,
                                                           std::string_view innerHtml) {
    if (id.empty()) return std::nullopt;
    Lexer lexer(html);
    std::string name;
    size_t contentBegin = 0;
    int depth = 0;
    while (!lexer.done()) {
        Token token = lexer.next();
        // Only tags count, so markup inside a script, style, title or textarea body is never taken
        // for an element.
        if (token.kind != TokenKind::Tag) continue;
        const Tag& tag = token.tag;
        if (name.empty()) {
            const std::string* own = tag.attribute("id");
            if (tag.closing || !own || *own != id) continue;
            // A void or self-closing element has no content to replace.
            if (tag.selfClosing || isVoid(tag.name)) return std::nullopt;
            name = tag.name;
            contentBegin = token.end;
            depth = 1;
            continue;
        }
        // A self-closing tag of the same name neither opens nor closes a level.
        if (tag.name != name || tag.selfClosing) continue;
        depth += tag.closing ? -1 : 1;
        if (depth == 0) {
            std::string out(html.substr(0, contentBegin));
            out += innerHtml;
            out += html.substr(token.begin);
            return out;
        }
    }
    if (name.empty()) return std::nullopt;
    // An element left open runs to the end of the page.
    std::string out(html.substr(0, contentBegin));
    out += innerHtml;
    return out;
}

}  // namespace web
