// Measures a cold start of `quorin --headless` against the demo gateway on loopback: from
// starting the process to its home page settled (every answer in, the banner's pictures
// downloaded and decoded) and drawn at 2x (the script's `snapshot`, then `screen`, which prints
// it), to the process's end, and its peak memory. Goals: 100 ms or less to the settled and
// drawn home page, 30 MB or less at the peak. Build in Release for figures worth reporting.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "GatewayServer.h"

extern char** environ;

namespace {

constexpr int kRuns = 15;
using Steady = std::chrono::steady_clock;

struct Run {
    double firstScreen = 0;  // seconds until the settled first screen was printed
    double total = 0;        // seconds until the process ended
    long peakKilobytes = 0;
    double cpu = 0;  // seconds of CPU time, user and system, all threads
    int exitCode = -1;
    std::string screen;
};

double seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

Run startOnce(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Run run;
    auto start = Steady::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        if (run.screen.empty()) run.firstScreen = seconds(Steady::now() - start);
        run.screen.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.total = seconds(Steady::now() - start);
    run.peakKilobytes = usage.ru_maxrss;
    auto secondsOf = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpu = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = argc > 1 ? argv[1] : QUORIN_PROGRAM;
    auto config = gateway::GatewayConfig::withShippedData();
    config.log = [](const std::string&) {};
    auto server = gateway::GatewayServer::create(config);
    if (!server) {
        std::fprintf(stderr, "bench_coldstart: %s\n", server.error().c_str());
        return 1;
    }
    if (auto problem = server.value()->start()) {
        std::fprintf(stderr, "bench_coldstart: %s\n", problem->c_str());
        return 1;
    }

    auto folder =
        std::filesystem::temp_directory_path() / ("quorin-coldstart-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto script = folder / "first-screen.txt";
    std::ofstream(script) << "snapshot \"home.png\"\nscreen\n";
    std::vector<std::string> arguments{program,       "--headless",
                                       "--gateway",   server.value()->baseAddress(),
                                       "--data-dir",  (folder / "data").string(),
                                       "--snapshots", folder.string(),
                                       "--script",    script.string()};

    startOnce(arguments);  // warms the page cache: a cold start of the process, not of the disk
    std::vector<double> firstScreens, totals, peaks, cpus;
    for (int i = 0; i < kRuns; ++i) {
        Run run = startOnce(arguments);
        if (run.exitCode != 0 || run.screen.empty()) {
            std::fprintf(stderr, "bench_coldstart: run %d failed (exit %d)\n", i, run.exitCode);
            return 1;
        }
        firstScreens.push_back(run.firstScreen * 1000);
        totals.push_back(run.total * 1000);
        peaks.push_back(static_cast<double>(run.peakKilobytes) / 1024);
        cpus.push_back(run.cpu * 1000);
        if (i == 0) std::printf("first screen:\n%s", run.screen.c_str());
    }
    auto [fastest, slowest] = std::minmax_element(firstScreens.begin(), firstScreens.end());
    std::printf("%d cold starts of %s\n", kRuns, program.c_str());
    std::printf("to the settled, drawn home page: median %.1f ms (%.1f to %.1f)\n",
                median(firstScreens), *fastest, *slowest);
    std::printf(
        "to the end of the process:      median %.1f ms (CPU time, all threads: median "
        "%.1f ms)\n",
        median(totals), median(cpus));
    std::printf("peak memory (VmHWM):            median %.1f MB (%.1f to %.1f)\n", median(peaks),
                *std::min_element(peaks.begin(), peaks.end()),
                *std::max_element(peaks.begin(), peaks.end()));
    bench::printGoal("cold start to the settled home page with its banner drawn, median",
                     median(firstScreens), "ms", 100);
    bench::printGoal("cold start peak memory, median", median(peaks), "MB", 30);
    server.value()->stop();
    std::filesystem::remove_all(folder);
    return 0;
}
