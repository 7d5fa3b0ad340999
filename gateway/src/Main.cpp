// quorin-gateway: the demo gateway on loopback. Prints its base address as the first line of
// standard output, logs one line per request on standard error, and stops on SIGINT or SIGTERM.

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <iostream>

#include "GatewayOptions.h"

namespace {

// Every connection waiting for its request holds an open file, and the soft limit (often 1024)
// would let a flood of them use up what the served ones need; the hard limit is the system's.
void raiseOpenFileLimit() {
    constexpr rlim_t kWanted = 8192;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    rlim_t wanted = files.rlim_max == RLIM_INFINITY ? kWanted : std::min(files.rlim_max, kWanted);
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= wanted) return;
    files.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int main(int argc, char** argv) {
    raiseOpenFileLimit();
    auto options = gateway::GatewayOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << "quorin-gateway: " << options.error();
        return 2;
    }
    if (options->showHelp) {
        std::cout << gateway::GatewayOptions::usage();
        return 0;
    }

    // Taken before any thread starts, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto server = gateway::GatewayServer::create(options->config);
    if (!server) {
        std::cerr << "quorin-gateway: " << server.error() << '\n';
        return 1;
    }
    if (auto problem = server.value()->start()) {
        std::cerr << "quorin-gateway: " << *problem << '\n';
        return 1;
    }
    std::cout << server.value()->baseAddress() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cerr << "quorin-gateway: stopping\n";
    server.value()->stop();
    return 0;
}
