#pragma once

#include <chrono>
#include <string>

namespace gateway::testing {

// A client socket that sends exactly the bytes it is given, for requests no HTTP client would
// make: half of one, one trickled byte by byte, one kept open while its answer is held.
class RawConnection {
public:
    explicit RawConnection(int port);  // to 127.0.0.1
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return socket_ >= 0; }
    bool send(const std::string& bytes);

    struct Answer {
        int status = 0;  // 0: no whole answer within the time
        std::string body;
    };
    // The next answer on the connection (status line, headers, a Content-Length body).
    Answer readAnswer(std::chrono::milliseconds within);
    // True when the server closed the connection within the time; answers before it are read
    // and dropped.
    bool closedWithin(std::chrono::milliseconds within);
    // True when the server ended the connection with a reset rather than an orderly close.
    bool wasReset() const { return reset_; }
    void close();

private:
    // Waits up to the deadline for more bytes; false when none came or the peer closed.
    bool receiveMore(std::chrono::steady_clock::time_point deadline);

    int socket_ = -1;
    bool peerClosed_ = false;
    bool reset_ = false;
    std::string pending_;
};

// A whole service request as the app posts it, with its headers.
std::string serviceRequest(const std::string& serviceCode, bool keepAlive = true);

}  // namespace gateway::testing
