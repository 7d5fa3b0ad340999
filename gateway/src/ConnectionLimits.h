#pragma once

#include <chrono>
#include <cstddef>

namespace gateway {

// How long a connection may keep a worker without doing its part.
struct ConnectionLimits {
    // A request must arrive whole within this from its first byte, however slowly it trickles.
    std::chrono::milliseconds requestTime{2000};
    // A connection waits this long for its first or next request, then is closed.
    std::chrono::milliseconds idleTime{2000};
    // A client that does not take its answer for this long is dropped.
    std::chrono::milliseconds writeTime{5000};
    std::size_t requestsPerConnection = 5;
};

}  // namespace gateway
