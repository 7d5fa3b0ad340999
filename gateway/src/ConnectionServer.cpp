#include "ConnectionServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "RequestNote.h"

namespace gateway {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Waits until the socket is ready for the events or the deadline passes; true when ready (a
// closed or broken connection counts as ready: the next read or write then says so).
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

// A socket read through a small buffer (the HTTP layer reads request lines a byte at a time)
// against the deadline of the request being read.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int socket, std::chrono::milliseconds writeTime)
        : socket_(socket), writeTime_(writeTime) {}

    // Waits for the first byte of the next request, at most the idle time, and gives up early
    // when the server stops.
    bool waitForRequest(std::chrono::milliseconds idle, const std::atomic<int>& listening) {
        if (begin_ < end_) return true;
        auto deadline = SteadyClock::now() + idle;
        while (listening != INVALID_SOCKET) {
            auto slice = std::min(deadline, SteadyClock::now() + std::chrono::milliseconds(50));
            if (waitUntil(socket_, POLLIN, slice)) return true;
            if (SteadyClock::now() >= deadline) return false;
        }
        return false;
    }
    void beginRequest(SteadyClock::time_point deadline) {
        deadline_ = deadline;
        bytesRead_ = 0;
    }
    std::size_t bytesRead() const { return bytesRead_; }

    bool is_readable() const override {
        return begin_ < end_ || waitUntil(socket_, POLLIN, deadline_);
    }
    bool is_writable() const override {
        return waitUntil(socket_, POLLOUT, SteadyClock::now() + writeTime_);
    }

    ssize_t read(char* out, size_t size) override {
        if (begin_ >= end_) {
            if (!waitUntil(socket_, POLLIN, deadline_)) return -1;
            ssize_t got = receive();
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        std::size_t taken = std::min(size, end_ - begin_);
        std::memcpy(out, buffer_.data() + begin_, taken);
        begin_ += taken;
        bytesRead_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* data, size_t size) override {
        // An answer told to reset its connection sends nothing at all.
        if (RequestNote::current().resetConnection) return -1;
        if (!is_writable()) return -1;
        for (;;) {
            ssize_t sent = ::send(socket_, data, size, MSG_NOSIGNAL);
            if (sent >= 0 || errno != EINTR) return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(socket_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(socket_, false, ip, port);
    }
    socket_t socket() const override { return socket_; }

private:
    ssize_t receive() {
        for (;;) {
            ssize_t got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            if (got >= 0 || errno != EINTR) return got;
        }
    }

    int socket_;
    std::chrono::milliseconds writeTime_;
    SteadyClock::time_point deadline_ = SteadyClock::now();
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t bytesRead_ = 0;
};

}  // namespace

ConnectionServer::ConnectionServer(ConnectionLimits limits, DroppedHandler dropped)
    : limits_(limits), dropped_(std::move(dropped)) {
    // What the answers' Keep-Alive header promises, in the whole seconds it speaks.
    auto idleSeconds = std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTime).count();
    set_keep_alive_timeout(std::max<time_t>(1, idleSeconds));
    set_keep_alive_max_count(std::max<std::size_t>(1, limits_.requestsPerConnection));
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

bool ConnectionServer::resetAndClose(int socket) {
    // Closing with a zero linger time drops what is unsent and answers the client with RST.
    linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    ::close(socket);
    return false;
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, limits_.writeTime);
    std::string remote;
    int port = 0;
    stream.get_remote_ip_and_port(remote, port);
    bool ok = false;
    std::size_t count = std::max<std::size_t>(1, limits_.requestsPerConnection);
    for (std::size_t served = 0; served < count; ++served) {
        if (!stream.waitForRequest(limits_.idleTime, svr_sock_)) break;
        stream.beginRequest(SteadyClock::now() + limits_.requestTime);
        RequestNote::begin(sock, remote);
        bool clientClosing = false;
        ok = process_request(stream, served + 1 == count, clientClosing, nullptr);
        const RequestNote& note = RequestNote::current();
        if (!ok && !note.logged && stream.bytesRead() > 0 && dropped_) dropped_(note);
        if (note.resetConnection) return resetAndClose(sock);
        if (!ok || clientClosing || note.closeConnection) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace gateway
