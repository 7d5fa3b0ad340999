#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

// An HTTP/1.1 server on 127.0.0.1 and one thread that answers every request with the same JSON
// in one write and keeps connections open. Both sides of the HTTP benchmark talk to this one
// thread, so neither side gets a server thread of its own that the scheduler happens to place
// better (on the caller's core) or worse (on a core it must first wake).
class LoopbackAnswerServer {
public:
    explicit LoopbackAnswerServer(std::string_view answer)
        : response_("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(answer.size()) + "\r\n\r\n" + std::string(answer)) {
        listening_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listening_ < 0 ||
            bind(listening_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listening_, SOMAXCONN) != 0 ||
            getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        stop_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        watch(listening_);
        watch(stop_);
        thread_ = std::thread([this] { run(); });
    }

    ~LoopbackAnswerServer() {
        if (thread_.joinable()) {
            uint64_t one = 1;
            (void)!write(stop_, &one, sizeof one);
            thread_.join();
        }
        for (auto& [fd, pending] : connections_) close(fd);
        for (int fd : {listening_, epoll_, stop_}) {
            if (fd >= 0) close(fd);
        }
    }

    int port() const { return port_; }  // 0 when it could not listen

private:
    void watch(int fd) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }

    void run() {
        epoll_event events[64];
        for (;;) {
            int count = epoll_wait(epoll_, events, 64, -1);
            for (int i = 0; i < count; ++i) {
                int fd = events[i].data.fd;
                if (fd == stop_) return;
                if (fd == listening_) {
                    accept();
                } else {
                    serve(fd);
                }
            }
        }
    }

    void accept() {
        for (;;) {
            int fd = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            connections_[fd];
            watch(fd);
        }
    }

    // Reads what came and answers each whole request in it; a closed connection goes.
    void serve(int fd) {
        std::string& pending = connections_[fd];
        char buffer[16384];
        ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
            close(fd);
            connections_.erase(fd);
            return;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (;;) {
            size_t headersEnd = pending.find("\r\n\r\n");
            if (headersEnd == std::string::npos) return;
            size_t total =
                headersEnd + 4 + contentLength(std::string_view(pending).substr(0, headersEnd));
            if (pending.size() < total) return;
            pending.erase(0, total);
            if (send(fd, response_.data(), response_.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(response_.size())) {
                return;  // the client went; its close ends the connection
            }
        }
    }

    static size_t contentLength(std::string_view headers) {
        constexpr std::string_view kName = "\r\ncontent-length:";
        for (size_t at = 0; at + kName.size() <= headers.size(); ++at) {
            if (strncasecmp(headers.data() + at, kName.data(), kName.size()) == 0) {
                return std::strtoul(headers.data() + at + kName.size(), nullptr, 10);
            }
        }
        return 0;
    }

    std::string response_;
    int listening_ = -1, epoll_ = -1, stop_ = -1;
    int port_ = 0;
    std::unordered_map<int, std::string> connections_;  // the thread's own once it runs
    std::thread thread_;
};
