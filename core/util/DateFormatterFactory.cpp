/*
 * Builds the fixed-pattern date formatters. Each named maker passes its pattern to
 * dateFormatterFromFormat, which returns a new foundation::DateFormatter by value, so callers
 * never share a formatter.
 */
#include "core/util/DateFormatterFactory.h"

namespace DateFormatterFactory {

// This is the one place a pattern becomes a formatter; the named makers differ only in the pattern
// they pass.
foundation::DateFormatter dateFormatterFromFormat(const std::string& pattern) {
    return foundation::DateFormatter(pattern);
}

foundation::DateFormatter dateFormatterEN_MMMd() {
    return dateFormatterFromFormat("MMM d");
}

foundation::DateFormatter dateFormatterEN_dMMM() {
    return dateFormatterFromFormat("d MMM");
}

foundation::DateFormatter dateFormatterEN_MMMdyyyy() {
    return dateFormatterFromFormat("MMM d, yyyy");
}

foundation::DateFormatter dateFormatterEN_dMMMyyyy() {
    return dateFormatterFromFormat("d MMM, yyyy");
}

foundation::DateFormatter dateFormatterZH_Md() {
    return dateFormatterFromFormat("M月d日");
}

foundation::DateFormatter dateFormatterZH_MMdd() {
    return dateFormatterFromFormat("MM月dd日");
}

foundation::DateFormatter dateFormatterZH_yyyyMMdd() {
    return dateFormatterFromFormat("yyyy年MM月dd日");
}

}  // namespace DateFormatterFactory
