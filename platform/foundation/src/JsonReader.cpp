// Json::parse and Json::parseOrdered: nlohmann's parser driven through a reader of our own, so
// that no text makes it throw, nest too deep, give a key twice or put what it held into an error.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/Json.h"

namespace foundation {

namespace {

// Builds the value as nlohmann's own reader does, refuses lists and objects nested deeper than
// Json::kMaxDepth and a key given twice in one object, and keeps a parse error (a syntax error
// or a number beyond a double) instead of throwing it. nlohmann would keep a repeated key's
// last value, so {"status": "N", ..., "status": "Y"} would read as a success.
template <class JsonType>
class BoundedReader {
public:
    using number_integer_t = typename JsonType::number_integer_t;
    using number_unsigned_t = typename JsonType::number_unsigned_t;
    using number_float_t = typename JsonType::number_float_t;
    using string_t = typename JsonType::string_t;
    using binary_t = typename JsonType::binary_t;

    explicit BoundedReader(JsonType& root) : builder_(root, false) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(string_t& value) { return builder_.string(value); }
    bool binary(binary_t& value) { return builder_.binary(value); }
    bool key(string_t& value) {
        ++keysRead_;
        if (!keysOfOpenObjects_.back().insert(value).second) {
            repeatedKey_ = keysRead_;
            return false;
        }
        return builder_.key(value);
    }
    bool start_object(std::size_t size) {
        if (!deeper()) return false;
        keysOfOpenObjects_.emplace_back();
        return builder_.start_object(size);
    }
    bool end_object() {
        --depth_;
        keysOfOpenObjects_.pop_back();
        return builder_.end_object();
    }
    bool start_array(std::size_t size) { return deeper() && builder_.start_array(size); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }

    bool parse_error(std::size_t position, const std::string& lastRead,
                     const nlohmann::detail::exception& error) {
        failed_ = Failure{position, error.id, error.what(), lastRead};
        return false;
    }

    struct Failure {
        std::size_t position;  // bytes read when the parser stopped (1-based)
        int id;                // nlohmann's exception id: 101 syntax, 406 number overflow
        std::string message;
        std::string lastRead;
    };
    const std::optional<Failure>& failure() const { return failed_; }
    bool tooDeep() const { return tooDeep_; }
    // Which key of the text, counted from 1 in the order read, its object had already; 0 when
    // none.
    std::size_t repeatedKey() const { return repeatedKey_; }

private:
    bool deeper() {
        if (++depth_ <= Json::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    // nlohmann's own value builder (what JsonType::parse uses), told not to throw.
    nlohmann::detail::json_sax_dom_parser<JsonType> builder_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::vector<std::unordered_set<string_t>> keysOfOpenObjects_;
    std::size_t keysRead_ = 0;
    std::size_t repeatedKey_ = 0;
    std::optional<Failure> failed_;
};

// Where the first list or object deeper than the limit opens (0-based). Only asked once the
// parser has taken the text up to there, so a plain scan of brackets and quoted texts is exact.
std::size_t openingTooDeep(std::string_view text) {
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Where the nth key of the text (counted from 1) opens (0-based). Only asked once the parser has
// taken the text up to that key, so a plain scan of brackets, separators and quoted texts is
// exact: a key is the text that opens an object or follows a comma inside one.
std::size_t keyOpening(std::string_view text, std::size_t nth) {
    std::vector<bool> inObject;  // for each list or object open, whether it is an object
    bool keyNext = false;
    std::size_t keys = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            if (keyNext && ++keys == nth) return i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            keyNext = false;
        } else if (c == '{' || c == '[') {
            inObject.push_back(c == '{');
            keyNext = c == '{';
        } else if (c == '}' || c == ']') {
            if (!inObject.empty()) inObject.pop_back();
            keyNext = false;
        } else if (c == ',') {
            keyNext = !inObject.empty() && inObject.back();
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            keyNext = false;
        }
    }
    return text.size();
}

// "at line L, column C (byte B)" for the 0-based offset, counting bytes.
Error errorAt(std::string_view text, std::size_t offset, std::string what) {
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return Error{.file = {},
                 .line = line,
                 .reason = std::move(what) + " at line " + std::to_string(line) + ", column " +
                           std::to_string(column) + " (byte " + std::to_string(offset + 1) + ")"};
}

// nlohmann's words for a syntax error, without its position (given our way) and without the
// bytes it last read, which may be anything the text held.
std::string syntaxFault(std::string message, const std::string& lastRead) {
    if (auto colon = message.find(": ");
        message.rfind("[json.exception", 0) == 0 && colon != std::string::npos) {
        message.erase(0, colon + 2);
    }
    const std::string quoted = "; last read: '" + lastRead + "'";
    if (auto at = message.find(quoted); at != std::string::npos) {
        message.erase(at, quoted.size());
    } else if (auto cut = message.find("; last read:"); cut != std::string::npos) {
        message.erase(cut);  // the bytes could not be told apart from the rest: drop it all
    }
    return message;
}

template <class JsonType>
Result<JsonType> read(std::string_view text) {
    JsonType value;
    BoundedReader<JsonType> reader(value);
    bool parsed = false;
    try {
        parsed = JsonType::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception&) {
        // Deliberately swallowed: the reader reports its faults itself; this is a belt for any
        // the library would still throw, whose text may quote the input.
        return Error{.file = {}, .line = 0, .reason = "the text could not be read as JSON"};
    }
    if (parsed) return value;
    if (reader.tooDeep()) {
        return errorAt(text, openingTooDeep(text),
                       "lists and objects nest deeper than " + std::to_string(Json::kMaxDepth));
    }
    if (reader.repeatedKey() > 0) {
        return errorAt(text, keyOpening(text, reader.repeatedKey()),
                       "a key given twice in one object");
    }
    if (const auto& failure = reader.failure()) {
        // The parser has read up to and including the byte it stopped at; a number too large
        // is named where it begins.
        std::size_t read = failure->position;
        if (failure->id == 406) {
            std::size_t length = std::min(failure->lastRead.size(), read);
            return errorAt(text, read - length, "a number too large for a double");
        }
        return errorAt(text, read > 0 ? read - 1 : 0,
                       syntaxFault(failure->message, failure->lastRead));
    }
    return Error{.file = {}, .line = 0, .reason = "the text could not be read as JSON"};
}

}  // namespace

Result<nlohmann::json> Json::parse(std::string_view text) {
    return read<nlohmann::json>(text);
}

Result<nlohmann::ordered_json> Json::parseOrdered(std::string_view text) {
    return read<nlohmann::ordered_json>(text);
}

}  // namespace foundation
