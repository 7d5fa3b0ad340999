#pragma once

#include <chrono>
#include <string>

namespace gateway {

// What the gateway learns about the request a worker serves, for that request's one log line.
// The connection loop begins a fresh note before it reads each request, so a request refused
// before any handler runs (a request line too long, a malformed header) is logged as itself,
// never with what the previous request on the same worker left behind.
struct RequestNote {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::string service = "-";
    std::string outcome;
    int socket = -1;               // the client's connection, to notice when the client leaves
    std::string remote;            // the client's address
    bool closeConnection = false;  // end the connection after this answer
    bool resetConnection = false;  // send nothing and reset the connection (TCP RST)
    int refusedWith = 0;           // answer this status before any route: framing refused
    bool answerLost = false;       // served, then reset ("lost"): the outcome says what was lost
    bool logged = false;           // the log line is written

    // The note of the request this thread serves now.
    static RequestNote& current();
    static void begin(int socket, const std::string& remote);
};

}  // namespace gateway
