/*
 * Splits a date pattern such as "yyyy-MM-dd HH:mm" into tokens once, in the constructor. The same
 * tokens then write a wall time as local text and read text back into a wall time. A token is
 * either a field (a letter and its repeat count) or literal text (letter 0). Parsing walks the
 * tokens in order over a Reader and gathers the values into ParsedFields; it then builds the time
 * with Calendar::date and checks any weekday against the result.
 */
#include "foundation/DateFormatter.h"

#include <array>
#include <cstdio>

#include "foundation/Calendar.h"
#include "foundation/Log.h"

namespace foundation {

namespace {

using Token = DateFormatter::Token;

// Indexed by month - 1. Weekdays are indexed by weekday - 1, with Sunday as 1, as in
// Calendar::components.
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// ASCII only: other bytes are compared unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The count is the length of a run and so is at least 1. Three-letter years ("yyy") and any letter
// not listed here are refused.
bool supported(char letter, int count) {
    switch (letter) {
        case 'y':
            return count == 1 || count == 2 || count == 4;
        case 'M':
            return count >= 1 && count <= 4;
        case 'E':
            return count >= 1 && count <= 4;
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
            return count <= 2;
        case 'a':
            return count == 1;
        default:
            return false;
    }
}

std::optional<std::string> tokenize(const std::string& pattern, std::vector<Token>& tokens) {
    auto addLiteral = [&](std::string_view text) {
        // A new literal token starts only after a field token, so neighbouring literal characters
        // and quoted parts join into one token.
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(Token{});
        tokens.back().literal += text;
    };
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            // Outside quotes, '' is a single quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                addLiteral("'");
                i += 2;
                continue;
            }
            // Example: 'o''clock' becomes the text o'clock. The first close is at the doubled
            // quote; "o" and a quote are added, and the search goes on until the final quote.
            auto close = pattern.find('\'', i + 1);
            std::string text;
            for (;;) {
                if (close == std::string::npos) return "a quote is not closed";
                text += pattern.substr(i + 1, close - i - 1);
                // '' inside quotes is a quote
                if (close + 1 < pattern.size() && pattern[close + 1] == '\'') {
                    text += '\'';
                    i = close + 1;
                    close = pattern.find('\'', i + 1);
                    continue;
                }
                break;
            }
            addLiteral(text);
            i = close + 1;
        } else if (isAsciiLetter(c)) {
            size_t end = i;
            while (end < pattern.size() && pattern[end] == c) ++end;
            int count = static_cast<int>(end - i);
            // Any ASCII letter outside quotes starts a field, so words meant as text must be
            // quoted.
            if (!supported(c, count))
                return "\"" + pattern.substr(i, end - i) + "\" is not a supported field";
            tokens.push_back(Token{.letter = c, .count = count, .literal = {}});
            i = end;
        } else {
            // Other characters, non-ASCII bytes included, are added one byte at a time.
            addLiteral(std::string_view(&pattern[i], 1));
            ++i;
        }
    }
    return std::nullopt;
}

std::string padded(int value, int width) {
    char buffer[32];
    // The width is a minimum only: a year of 2024 with width 1 writes "2024".
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// The fields read so far; a field read twice must agree with itself.
struct ParsedFields {
    // hour12 and pm are kept apart from hour24 and combined only after every token has been read.
    std::optional<int> year, month, day, hour24, hour12, pm, minute, second, weekday;

    static bool set(std::optional<int>& field, int value) {
        // A field that appears twice in the pattern must read the same value both times, or the
        // parse fails.
        if (field && *field != value) return false;
        field = value;
        return true;
    }
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ == text_.size(); }

    std::optional<int> number(size_t minDigits, size_t maxDigits) {
        size_t start = pos_;
        int value = 0;
        // Reads at most maxDigits digits and fails on fewer than minDigits. The value's range is
        // checked by the callers. On failure the position is not restored, but the whole parse is
        // then abandoned.
        while (pos_ < text_.size() && pos_ - start < maxDigits && isDigit(text_[pos_]))
            value = value * 10 + (text_[pos_++] - '0');
        if (pos_ - start < minDigits) return std::nullopt;
        return value;
    }

    bool literal(std::string_view expected) {
        // substr stops at the end of the text, so a literal longer than what remains fails the
        // comparison.
        if (text_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }

    // The index of the longest name that the text starts with (without regard to case).
    template <size_t N>
    std::optional<int> name(const std::array<const char*, N>& names, bool abbreviated) {
        std::optional<int> best;
        size_t bestLength = 0;
        for (size_t k = 0; k < N; ++k) {
            std::string_view full = names[k];
            std::string_view candidate = abbreviated ? full.substr(0, 3) : full;
            // Skips candidates no longer than the best match so far, and those longer than the
            // rest of the text. Between equal lengths ("AM"/"PM") the first match is kept.
            if (candidate.size() <= bestLength || text_.size() - pos_ < candidate.size()) continue;
            bool same = true;
            for (size_t j = 0; j < candidate.size() && same; ++j)
                same = lower(text_[pos_ + j]) == lower(candidate[j]);
            if (same) {
                best = static_cast<int>(k);
                bestLength = candidate.size();
            }
        }
        // With no match, bestLength is 0 and the position stays put.
        pos_ += bestLength;
        return best;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Whether the token's text starts with a digit: a number field, or text such as "1".
bool startsWithDigit(const Token& token) {
    switch (token.letter) {
        case 0:
            // A literal such as "1" counts, because a one-letter field before it must also stop at
            // one digit.
            return !token.literal.empty() && isDigit(token.literal.front());
        case 'y':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
            return true;
        case 'M':
            return token.count <= 2;
        default:
            return false;
    }
}

// A one-letter field followed directly by a digit ("mM", "Md", "m1") takes one digit: read
// greedily, "011" would give minute 01 and month 1, which writes back as "11".
bool readToken(const Token& token, Reader& reader, ParsedFields& fields, bool beforeNumber) {
    if (token.letter == 0) return reader.literal(token.literal);
    // A count of 1 takes one or two digits and a count of 2 exactly two. Before a number, a
    // one-letter field takes one digit.
    size_t minDigits = token.count == 1 ? 1 : 2;
    size_t maxDigits = token.count == 1 && beforeNumber ? 1 : 2;
    std::optional<int> value;
    switch (token.letter) {
        case 'y':
            if (token.count == 1) value = reader.number(1, 4);
            if (token.count == 2) {
                value = reader.number(2, 2);
                // Two-digit years fall in the 2000s: "24" reads as 2024.
                if (value) *value += 2000;
            }
            if (token.count == 4) value = reader.number(4, 4);
            return value && ParsedFields::set(fields.year, *value);
        case 'M':
            if (token.count <= 2) {
                value = reader.number(minDigits, maxDigits);
            } else {
                value = reader.name(kMonths, token.count == 3);
                if (value) *value += 1;
            }
            return value && ParsedFields::set(fields.month, *value);
        case 'E':
            // E to EEE read the three-letter name and EEEE the full name. The weekday is stored
            // with Sunday as 1 to match Calendar::components.
            value = reader.name(kWeekdays, token.count < 4);
            return value && ParsedFields::set(fields.weekday, *value + 1);
        case 'a':
            // AM gives 0 and PM gives 1, in any letter case.
            if (auto am = reader.name(std::array<const char*, 2>{"AM", "PM"}, false))
                return ParsedFields::set(fields.pm, *am);
            return false;
        default:
            break;
    }
    value = reader.number(minDigits, maxDigits);
    if (!value) return false;
    switch (token.letter) {
        case 'd':
            return ParsedFields::set(fields.day, *value);
        case 'H':
            // Only hours are range-checked here. Day, month, minute and second are left to
            // Calendar::date.
            return *value <= 23 && ParsedFields::set(fields.hour24, *value);
        case 'h':
            return *value >= 1 && *value <= 12 && ParsedFields::set(fields.hour12, *value);
        case 'm':
            return ParsedFields::set(fields.minute, *value);
        case 's':
            return ParsedFields::set(fields.second, *value);
        default:
            return false;
    }
}

}  // namespace

DateFormatter::DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {
    patternError_ = tokenize(pattern_, tokens_);
    // A bad pattern is logged once and leaves no tokens, so format answers "" and parse answers
    // none.
    if (patternError_) {
        tokens_.clear();
        log("date formatter: pattern \"{}\": {}", pattern_, *patternError_);
    }
}

std::string DateFormatter::format(WallTime time) const {
    if (patternError_) return {};
    auto c = Calendar::components(time);
    std::string out;
    for (const auto& token : tokens_) {
        int n = token.count;
        switch (token.letter) {
            case 0:
                out += token.literal;
                break;
            case 'y':
                // yy writes the last two digits (2024 gives "24"). y and yyyy pad to the count.
                out += n == 2 ? padded(c.year % 100, 2) : padded(c.year, n);
                break;
            case 'M':
                if (n <= 2)
                    out += padded(c.month, n);
                else
                    out += std::string_view(kMonths[c.month - 1]).substr(0, n == 3 ? 3 : 20);
                break;
            case 'E':
                out += std::string_view(kWeekdays[c.weekday - 1]).substr(0, n < 4 ? 3 : 20);
                break;
            case 'd':
                out += padded(c.day, n);
                break;
            case 'H':
                out += padded(c.hour, n);
                break;
            case 'h':
                // Hour 0 writes 12, and hour 13 writes 1.
                out += padded(c.hour % 12 == 0 ? 12 : c.hour % 12, n);
                break;
            case 'a':
                out += c.hour < 12 ? "AM" : "PM";
                break;
            case 'm':
                out += padded(c.minute, n);
                break;
            case 's':
                out += padded(c.second, n);
                break;
        }
    }
    return out;
}

std::optional<DateFormatter::WallTime> DateFormatter::parse(std::string_view text) const {
    if (patternError_) return std::nullopt;
    Reader reader(text);
    ParsedFields fields;
    for (size_t i = 0; i < tokens_.size(); ++i) {
        // Example: for pattern "Hmm", H comes before the number field mm and takes one digit, so
        // "930" reads as 9:30.
        bool beforeNumber = i + 1 < tokens_.size() && startsWithDigit(tokens_[i + 1]);
        if (!readToken(tokens_[i], reader, fields, beforeNumber)) return std::nullopt;
    }
    // Text left over after the last token fails the parse.
    if (!reader.atEnd()) return std::nullopt;

    // Missing fields default to 1970-01-01 00:00:00 local time.
    int hour = fields.hour24.value_or(0);
    if (fields.hour12) {
        // "12 AM" gives 0, "12 PM" gives 12 and "3 PM" gives 15. With no 'a' field the hour is
        // read as AM.
        int fromTwelve = *fields.hour12 % 12 + (fields.pm.value_or(0) == 1 ? 12 : 0);
        // A pattern with both H and h must agree on the hour.
        if (fields.hour24 && *fields.hour24 != fromTwelve) return std::nullopt;
        hour = fromTwelve;
    }
    // Calendar::date rejects impossible values such as 30 February or minute 75.
    auto time =
        Calendar::date(fields.year.value_or(1970), fields.month.value_or(1), fields.day.value_or(1),
                       hour, fields.minute.value_or(0), fields.second.value_or(0));
    if (!time) return std::nullopt;
    // A parsed weekday must match the date's own weekday: "Monday" with a Tuesday date fails.
    if (fields.weekday && Calendar::components(*time).weekday != *fields.weekday)
        return std::nullopt;
    return time;
}

}  // namespace foundation
