#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace gateway {

// One line per request: who asked, the method and path (never the query, which carries the
// login exchange's secrets), the service code, the HTTP status, the outcome and the time taken.
// Bodies, tokens, digests and codes are never written.
class RequestLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    struct Entry {
        std::string remote;
        std::string method;
        std::string path;
        std::string service;  // a service code, a login step, or "-"
        int httpStatus = 0;
        std::string outcome;  // "Y", "N 1001", "static", "misbehave hang", ...
        long long millis = 0;
    };

    explicit RequestLog(Sink sink) : sink_(std::move(sink)) {}

    void write(const Entry& entry);
    static std::string format(const Entry& entry);
    // Printable ASCII only, at most max characters, so a hostile path cannot forge log lines.
    static std::string printable(const std::string& text, std::size_t max = 160);

private:
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace gateway
