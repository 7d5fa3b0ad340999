#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "ConnectionLimits.h"
#include "RequestNote.h"

namespace gateway {

// The HTTP server with the gateway's own connection loop: it holds each request to the
// ConnectionLimits (the HTTP layer alone waits per read, so a request sent byte by byte, or half
// of one, would keep a worker for long), begins a fresh RequestNote before each request, and
// reports a request that began but never arrived whole.
class ConnectionServer : public httplib::Server {
public:
    // Called for a request dropped unfinished, with the note begun for it.
    using DroppedHandler = std::function<void(const RequestNote& note)>;

    explicit ConnectionServer(ConnectionLimits limits, DroppedHandler dropped);

    // The HTTP layer listens with a backlog of five, so a burst of connections would wait for
    // the client's retransmissions; call after binding.
    bool widenBacklog(int backlog);

    // True when the client of this connection has closed it or it broke; a request held on
    // purpose polls this to let its worker go.
    static bool clientGone(int socket);

private:
    bool process_and_close_socket(socket_t sock) override;
    // Ends a connection with a reset (TCP RST) instead of an orderly close.
    static bool resetAndClose(int socket);

    ConnectionLimits limits_;
    DroppedHandler dropped_;
};

}  // namespace gateway
