#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "ConnectionLimits.h"
#include "RequestCollector.h"
#include "RequestNote.h"
#include "WorkerPool.h"

namespace gateway {

// The HTTP server with the gateway's own connection handling. A connection waits for each
// request with the RequestCollector, which holds it to the ConnectionLimits (the HTTP layer
// alone would keep a worker per connection while a request trickles in, so half-sent requests
// could take every worker); only a request that has arrived whole goes to a worker, which
// begins a fresh RequestNote, answers it and gives the connection back to wait for the next.
// A request that began but never arrived whole is reported.
class ConnectionServer : public httplib::Server {
public:
    // Called for a request dropped unfinished, with the note begun for it.
    using DroppedHandler = std::function<void(const RequestNote& note)>;

    // `workerThreads`: requests served at once.
    ConnectionServer(ConnectionLimits limits, int workerThreads, DroppedHandler dropped);
    ~ConnectionServer() override;

    // False when the connection handling could not be set up.
    bool usable() const { return collector_.usable(); }
    // The HTTP layer listens with a backlog of five, so a burst of connections would wait for
    // the client's retransmissions; call after binding.
    bool widenBacklog(int backlog);

    // True when the client of this connection has closed it or it broke; a request held on
    // purpose polls this to let its worker go.
    static bool clientGone(int socket);

private:
    class ServingQueue;

    // Called by the HTTP layer's accept loop for each new connection: hands it to the collector.
    bool process_and_close_socket(socket_t sock) override;
    // Ends a connection with a reset (TCP RST) instead of an orderly close.
    static void resetAndClose(int socket);
    // On a worker: answers the request that came whole, then gives the connection back.
    void serve(ClientConnection connection, RequestFraming::Verdict verdict);
    void stopServing();

    ConnectionLimits limits_;
    DroppedHandler dropped_;
    WorkerPool workers_;
    RequestCollector collector_;  // after the workers: it hands them requests until it stops
};

}  // namespace gateway
