#pragma once

#include <chrono>
#include <cstddef>

namespace gateway {

// How long, and how many, connections may wait for their requests. A connection waits with
// the server's one collector thread, never with a worker, until its request has arrived whole.
struct ConnectionLimits {
    // A request must arrive whole within this from its first byte, however slowly it trickles.
    std::chrono::milliseconds requestTime{2000};
    // A connection waits this long for its first or next request, then is closed.
    std::chrono::milliseconds idleTime{2000};
    // A client that does not take its answer for this long is dropped.
    std::chrono::milliseconds writeTime{5000};
    std::size_t requestsPerConnection = 5;
    // Connections waiting for a request at once, in all and from one address: a connection
    // past either bound makes the one that has waited longest go at once (of the more numerous
    // kind, idle or with part of a request), so a flood of stalled connections never keeps a
    // new one out.
    std::size_t waitingConnections = 1024;
    std::size_t waitingPerAddress = 256;
    // Bytes of unfinished requests held at once; past it the oldest unfinished ones go.
    std::size_t waitingBytes = 64u << 20;
    // A request head larger than this is refused.
    std::size_t maxHeadBytes = 64 * 1024;
};

}  // namespace gateway
