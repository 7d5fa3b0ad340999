#pragma once

#include <chrono>

#include "TestFolders.h"

// Dates in tests are built from UTC and a fixed offset, independently of the code under test.
inline std::chrono::system_clock::time_point utcTime(int y, unsigned m, unsigned d, int h = 0,
                                                     int min = 0, int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

// Local time in the zone kShanghai (UTC+8 all year, no daylight saving).
inline std::chrono::system_clock::time_point shanghaiTime(int y, unsigned m, unsigned d, int h = 0,
                                                          int min = 0, int s = 0) {
    return utcTime(y, m, d, h, min, s) - std::chrono::hours{8};
}

// POSIX zone rules need no time-zone database on the machine.
inline constexpr const char* kShanghai = "CST-8";
inline constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
