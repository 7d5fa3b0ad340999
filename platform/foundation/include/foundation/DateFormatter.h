#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Writes and reads dates in a fixed pattern, in the local time zone (TZ, read at each call) with
// the en_US_POSIX conventions: English month and weekday names, ASCII digits, Gregorian
// calendar, whatever the machine's region.
//
// Pattern letters (Unicode notation): y (year), yy (two digits), yyyy; M, MM, MMM ("Jan"), MMMM
// ("January"); d, dd; H, HH (0-23); h, hh (1-12) with a ("AM"/"PM"); m, mm; s, ss; E to EEE
// ("Mon"), EEEE ("Monday"). Other ASCII letters are reserved; text in single quotes is
// literal ('' is a quote), as is every other character ("-", ":", "年").
//
// Reading is strict: the whole text must match, two-letter fields take exactly two digits,
// one-letter fields one or two, names match without regard to case; a date that does not
// exist (February 30) or a weekday that is not the date's answers none. Fields the pattern
// lacks default to 1970-01-01 00:00:00; "yy" reads as 2000-2099.
class DateFormatter {
public:
    using WallTime = std::chrono::system_clock::time_point;

    explicit DateFormatter(std::string pattern);

    const std::string& pattern() const { return pattern_; }
    // Why the pattern cannot be used (then format answers "" and parse none); none when fine.
    const std::optional<std::string>& patternError() const { return patternError_; }

    std::string format(WallTime time) const;
    std::optional<WallTime> parse(std::string_view text) const;

    struct Token {
        char letter = 0;  // 0 for literal text
        int count = 0;
        std::string literal;
    };

private:
    std::string pattern_;
    std::optional<std::string> patternError_;
    std::vector<Token> tokens_;
};

}  // namespace foundation
