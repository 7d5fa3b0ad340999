#include "ConnectionServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace gateway {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Waits until the socket is ready for the events or the deadline passes; true when ready (a
// closed or broken connection counts as ready: the next write then says so).
bool waitUntil(int socket, short events, SteadyClock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        pollfd entry{socket, events, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

void addressOf(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    int got =
        peer ? ::getpeername(socket, generic, &length) : ::getsockname(socket, generic, &length);
    if (got != 0) return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(generic, length, host.data(), host.size(), service.data(), service.size(),
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

void closeSocket(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

// One request that has arrived whole, read from memory; the answer is written to the socket,
// and a client that does not take it within the write time is dropped. Past the request the
// stream ends, so the HTTP layer never waits on the client for more.
class RequestStream : public httplib::Stream {
public:
    RequestStream(const ClientConnection& connection, std::string_view request,
                  std::chrono::milliseconds writeTime)
        : connection_(connection), request_(request), writeTime_(writeTime) {}

    bool is_readable() const override { return !request_.empty(); }
    bool is_writable() const override {
        return waitUntil(connection_.socket, POLLOUT, SteadyClock::now() + writeTime_);
    }

    ssize_t read(char* out, size_t size) override {
        std::size_t taken = std::min(size, request_.size());
        std::memcpy(out, request_.data(), taken);
        request_.remove_prefix(taken);
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* data, size_t size) override {
        // An answer told to reset its connection sends nothing at all.
        if (RequestNote::current().resetConnection) return -1;
        if (!is_writable()) return -1;
        for (;;) {
            ssize_t sent = ::send(connection_.socket, data, size, MSG_NOSIGNAL);
            if (sent >= 0 || errno != EINTR) return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.remote;
        port = connection_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(connection_.socket, false, ip, port);
    }
    socket_t socket() const override { return connection_.socket; }

private:
    const ClientConnection& connection_;
    std::string_view request_;
    std::chrono::milliseconds writeTime_;
};

}  // namespace

// The HTTP layer's queue for accepted connections: each goes to the collector at once, on the
// accept loop's thread. It lives as long as the accept loop, so its end is the server's end.
class ConnectionServer::ServingQueue : public httplib::TaskQueue {
public:
    explicit ServingQueue(ConnectionServer& server) : server_(server) {
        server_.collector_.start(server_.payload_max_length_);
    }
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override { server_.stopServing(); }

private:
    ConnectionServer& server_;
};

ConnectionServer::ConnectionServer(ConnectionLimits limits, int workerThreads,
                                   DroppedHandler dropped)
    : limits_(limits),
      dropped_(std::move(dropped)),
      workers_(static_cast<std::size_t>(std::max(workerThreads, 1))),
      collector_(
          limits,
          [this](ClientConnection connection, RequestFraming::Verdict verdict) {
              workers_.enqueue([this, connection = std::move(connection), verdict]() mutable {
                  serve(std::move(connection), verdict);
              });
          },
          [this](const ClientConnection& connection) {
              if (!dropped_) return;
              RequestNote note;
              note.started = connection.firstByte;
              note.remote = connection.remote;
              note.socket = connection.socket;
              dropped_(note);
          }) {
    new_task_queue = [this] { return new ServingQueue(*this); };
    // A request whose framing was refused is answered so before any route reads its body.
    set_pre_routing_handler([](const httplib::Request&, httplib::Response& response) {
        int status = RequestNote::current().refusedWith;
        if (status == 0) return HandlerResponse::Unhandled;
        response.status = status;
        return HandlerResponse::Handled;
    });
    // What the answers' Keep-Alive header promises, in the whole seconds it speaks.
    auto idleSeconds = std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTime).count();
    set_keep_alive_timeout(std::max<time_t>(1, idleSeconds));
    set_keep_alive_max_count(std::max<std::size_t>(1, limits_.requestsPerConnection));
}

ConnectionServer::~ConnectionServer() {
    stopServing();
}

bool ConnectionServer::widenBacklog(int backlog) {
    // Listening again on a listening socket only changes its backlog.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, backlog) == 0;
}

bool ConnectionServer::clientGone(int socket) {
    if (socket < 0) return true;
    pollfd entry{socket, POLLRDHUP, 0};
    int ready = ::poll(&entry, 1, 0);
    return ready > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void ConnectionServer::resetAndClose(int socket) {
    // Closing with a zero linger time drops what is unsent and answers the client with RST.
    linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    ::close(socket);
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
    ClientConnection connection;
    connection.socket = sock;
    addressOf(sock, true, connection.remote, connection.port);
    collector_.add(std::move(connection));
    return true;
}

void ConnectionServer::serve(ClientConnection connection, RequestFraming::Verdict verdict) {
    bool whole = verdict.state == RequestFraming::State::Whole;
    RequestStream stream(connection, std::string_view(connection.bytes).substr(0, verdict.length),
                         limits_.writeTime);
    RequestNote::begin(connection.socket, connection.remote);
    RequestNote& note = RequestNote::current();
    note.started = connection.firstByte;
    note.refusedWith = verdict.status;
    std::size_t count = std::max<std::size_t>(1, limits_.requestsPerConnection);
    bool last = !whole || connection.served + 1 >= count;
    bool clientClosing = false;
    bool ok = process_request(stream, last, clientClosing, nullptr);
    if (!ok && !note.logged && dropped_) dropped_(note);
    if (note.resetConnection) {
        resetAndClose(connection.socket);
        return;
    }
    if (!ok || last || clientClosing || note.closeConnection) {
        closeSocket(connection.socket);
        return;
    }
    connection.bytes.erase(0, verdict.length);
    ++connection.served;
    collector_.add(std::move(connection));
}

// Waiting connections close first; the workers then finish what they were handed, and a
// connection they give back is closed.
void ConnectionServer::stopServing() {
    collector_.stop();
    workers_.shutdown();
}

}  // namespace gateway
