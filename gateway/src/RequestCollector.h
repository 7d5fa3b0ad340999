#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ConnectionLimits.h"
#include "RequestFraming.h"

namespace gateway {

// A client's connection between requests: what has come of its next request, and how many
// requests it has had answered.
struct ClientConnection {
    int socket = -1;
    std::string remote;  // the client's address
    int port = 0;
    std::string bytes;  // the next request as far as it came (and any that follow it)
    std::size_t served = 0;
    std::chrono::steady_clock::time_point firstByte{};  // of the next request
};

// Holds every connection while it waits for its next request, all on one thread that reads
// whatever arrives, so that a connection sending half a request (or nothing) keeps no worker.
// A request that has arrived whole, or that the HTTP layer is to refuse, is handed on with its
// connection. The waiting are bounded by the ConnectionLimits: in time (a request whole within
// the request time of its first byte, a next request within the idle time), in number (in all
// and per address, the longest waiting giving way at once), and in bytes held.
class RequestCollector {
public:
    // The connection's request came whole (or is to be refused); the callee owns the socket.
    using Ready = std::function<void(ClientConnection connection, RequestFraming::Verdict verdict)>;
    // A connection dropped with part of a request; it is closed after the call.
    using Dropped = std::function<void(const ClientConnection& connection)>;

    RequestCollector(ConnectionLimits limits, Ready ready, Dropped dropped);
    ~RequestCollector();
    RequestCollector(const RequestCollector&) = delete;
    RequestCollector& operator=(const RequestCollector&) = delete;

    // False when the system would not give what waiting needs (an epoll set).
    bool usable() const { return epoll_ >= 0 && wake_ >= 0; }
    // Starts the thread; `maxBodyBytes` is the largest body the HTTP layer reads.
    void start(std::size_t maxBodyBytes);
    // Takes the connection to wait for its next request; from any thread. Connections added
    // before the start wait for it; once stopped, a connection is closed at once.
    void add(ClientConnection connection);
    // Closes every waiting connection and ends the thread.
    void stop();

    // What the limits allow with the open files this process may have: every waiting
    // connection takes one, and as many again must stay for the served ones and the files.
    static std::size_t waitingBound(const ConnectionLimits& limits);

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        ClientConnection connection;
        RequestFraming framing;
        Clock::time_point since;  // waiting for this request since
    };
    using List = std::list<Waiting>;
    struct Place {
        List* list;
        List::iterator it;
    };

    void run();
    void admit(ClientConnection connection);
    void readFrom(int socket);
    void lookAt(int socket);
    Waiting remove(int socket);
    void drop(int socket);
    // Makes the connection that has waited longest go (of the address, when given), of the
    // more numerous kind: idle, or with part of a request.
    void dropLongestWaiting(const std::string* address);
    void dropExpired(Clock::time_point now);
    int millisecondsToNextDeadline() const;
    void wake();

    const ConnectionLimits limits_;
    const std::size_t maxWaiting_;
    Ready ready_;
    Dropped dropped_;
    RequestFraming::Limits framingLimits_;
    int epoll_ = -1;
    int wake_ = -1;
    std::thread thread_;

    std::mutex mutex_;
    std::vector<ClientConnection> arrived_;  // under mutex_
    bool stopping_ = false;                  // under mutex_

    // The collector thread's own.
    List idle_;     // no byte of the next request yet, in the order they began to wait
    List partial_;  // part of a request, in the order their first bytes came
    std::unordered_map<int, Place> places_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    std::size_t bytesHeld_ = 0;
    std::vector<char> readBuffer_;
};

}  // namespace gateway
