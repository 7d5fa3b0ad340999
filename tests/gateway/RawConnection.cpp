/*
 * Gives tests a plain TCP client to loopback that sends exact bytes and parses answers itself. A
 * failed connect leaves `socket_` at -1, so `connected()` reports it and `send` and `receiveMore`
 * fail at once. Received bytes build up in `pending_`: `readAnswer` takes one answer off its front
 * and leaves any later answer for the next call, while `closedWithin` discards them. `receiveMore`
 * records an orderly close or a reset in flags that stay set for the object's life.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "GatewayServer.h"

namespace gateway::testing {

RawConnection::RawConnection(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Closing on a failed connect is what makes `connected()` false.
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) close();
}

RawConnection::~RawConnection() {
    close();
}

void RawConnection::close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

bool RawConnection::send(const std::string& bytes) {
    std::size_t done = 0;
    while (socket_ >= 0 && done < bytes.size()) {
        // `MSG_NOSIGNAL` turns a write to a closed peer into a failure instead of a `SIGPIPE`.
        // Partial sends continue from `done`.
        ssize_t sent = ::send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        done += static_cast<std::size_t>(sent);
    }
    // A socket that was never connected fails even for an empty string.
    return socket_ >= 0;
}

bool RawConnection::receiveMore(std::chrono::steady_clock::time_point deadline) {
    if (socket_ < 0 || peerClosed_) return false;
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{socket_, POLLIN, 0};
    // A timeout leaves the connection open and unmarked.
    if (::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0)
        return false;
    char buffer[4096];
    ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
    if (got <= 0) {
        // A return of 0 is an orderly close, and an `ECONNRESET` error counts as a reset. Both
        // mark the peer closed, so later reads stop at once.
        reset_ = got < 0 && errno == ECONNRESET;
        peerClosed_ = true;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

RawConnection::Answer RawConnection::readAnswer(std::chrono::milliseconds within) {
    auto deadline = std::chrono::steady_clock::now() + within;
    std::size_t headersEnd;
    while ((headersEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!receiveMore(deadline)) return {};
    }
    std::string head = pending_.substr(0, headersEnd);
    std::size_t length = 0;
    std::string lowered = head;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searches a lowercased copy but parses the original at the same offset; 17 is the length of
    // the text searched for. The leading CR LF keeps the status line from matching. For example,
    // `...\r\nContent-Length: 12` yields 12, because `stoul` skips the space. Without the header,
    // the length stays 0.
    if (auto at = lowered.find("\r\ncontent-length:"); at != std::string::npos) {
        length = std::stoul(head.substr(at + 17));
    }
    while (pending_.size() < headersEnd + 4 + length) {
        if (!receiveMore(deadline)) return {};
    }
    Answer answer;
    if (head.size() >= 12 && head.rfind("HTTP/1.", 0) == 0)
        answer.status = std::stoi(head.substr(9, 3));
    answer.body = pending_.substr(headersEnd + 4, length);
    // Only this answer is erased, so a pipelined one already received stays for the next call.
    pending_.erase(0, headersEnd + 4 + length);
    return answer;
}

bool RawConnection::closedWithin(std::chrono::milliseconds within) {
    auto deadline = std::chrono::steady_clock::now() + within;
    while (receiveMore(deadline)) pending_.clear();
    return peerClosed_;
}

std::string serviceRequest(const std::string& serviceCode, bool keepAlive) {
    std::string body =
        nlohmann::json({{"service_code", serviceCode}, {"language", "zh_CN"}}).dump();
    // `Content-Length` is taken from the JSON body's size. When `keepAlive` is false, `Connection:
    // close` is added before the blank line.
    return std::string("POST ") + GatewayServer::kOpenRoute + " HTTP/1.1\r\n" +
           "Host: 127.0.0.1\r\n" + "Content-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n" +
           (keepAlive ? "" : "Connection: close\r\n") + "\r\n" + body;
}

}  // namespace gateway::testing
