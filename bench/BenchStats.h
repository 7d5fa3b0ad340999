#pragma once

// What the benchmarks share: frame times summed up, the time a piece of work takes on the
// thread that does it, and the goal lines the benchmark table (scripts/bench) collects, one per
// goal, each of the form
//
//     goal: <what> = <measured> <unit> (target <= <limit>) met|MISSED
//
// The machine the benchmarks run on is shared: work is timed in the thread's own CPU time
// (what the drawing costs, not how long other processes kept it waiting), beside the wall time.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The value below which a share `p` of the values lie (0.5 the median, 0.9 the slowest tenth's
// start, 1 the largest).
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(values.size() - 1, at)];
}

struct Summary {
    size_t count = 0;
    double median = 0;
    double slowestTenth = 0;  // the 90th percentile
    double worst = 0;
};

inline Summary summarize(const std::vector<double>& values) {
    return {values.size(), percentile(values, 0.5), percentile(values, 0.9),
            values.empty() ? 0 : *std::max_element(values.begin(), values.end())};
}

// This thread's CPU time in milliseconds.
inline double threadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times one piece of work on this thread: its CPU time and its wall time, in milliseconds.
class Stopwatch {
public:
    Stopwatch() : cpu_(threadMillis()), wall_(std::chrono::steady_clock::now()) {}
    double cpuMillis() const { return threadMillis() - cpu_; }
    double wallMillis() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
            .count();
    }

private:
    double cpu_;
    std::chrono::steady_clock::time_point wall_;
};

// Prints one goal line with `decimals` places, judged as printed so that the line never
// contradicts itself; answers whether the goal is met.
inline bool printGoal(const std::string& what, double measured, const char* unit, double limit,
                      int decimals = 2) {
    double places = std::pow(10.0, decimals);
    double shown = std::round(measured * places) / places;
    bool met = shown <= limit;
    std::printf("goal: %s = %.*f %s (target <= %g) %s\n", what.c_str(), decimals, shown, unit,
                limit, met ? "met" : "MISSED");
    return met;
}

}  // namespace bench
