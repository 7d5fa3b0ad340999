#pragma once

#include <string>

#include "foundation/DateFormatter.h"

// Makers of fixed-pattern date formatters. Every formatter is new and reads and writes with the
// en_US_POSIX conventions in the local time zone, so a date written on one machine reads back
// the same on any other whatever its region. Callers keep the formatter they got.
namespace DateFormatterFactory {

foundation::DateFormatter dateFormatterFromFormat(const std::string& pattern);

foundation::DateFormatter dateFormatterEN_MMMd();      // "Feb 29"
foundation::DateFormatter dateFormatterEN_dMMM();      // "29 Feb"
foundation::DateFormatter dateFormatterEN_MMMdyyyy();  // "Feb 29, 2024"
foundation::DateFormatter dateFormatterEN_dMMMyyyy();  // "29 Feb, 2024"
foundation::DateFormatter dateFormatterZH_Md();        // "2月29日"
foundation::DateFormatter dateFormatterZH_MMdd();      // "02月29日"
foundation::DateFormatter dateFormatterZH_yyyyMMdd();  // "2024年02月29日"

}  // namespace DateFormatterFactory
