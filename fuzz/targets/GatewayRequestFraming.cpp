// The demo gateway's reading of a connection's bytes before a worker has them: RequestFraming,
// fed as the RequestCollector feeds it, finds where each request ends (a whole one is handed on
// and the framing begins again on what came behind it; a refused one ends the connection), and
// the HTTP layer then reads each whole request from memory, as the workers do. Whatever a client
// sends, the framing finds the same requests however the bytes are cut into reads, never points
// past the bytes that came, keeps a verdict once given, and agrees with the HTTP layer on where
// a request ends and how long its body is: where they differ, what one takes for body the other
// answers as a request.
//
// Input: the bytes a client sends on one connection, requests one after another.
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "RequestFraming.h"

namespace {

using gateway::RequestFraming;
using State = RequestFraming::State;

// Small limits, so that inputs reach them (the gateway's are 64 KiB and 8 MiB).
constexpr RequestFraming::Limits kLimits{.maxHeadBytes = 2048, .maxBodyBytes = 1024};

struct Handed {
    RequestFraming::Verdict verdict;
    std::string bytes;  // the request, or what the HTTP layer refuses it from
};

bool operator==(const Handed& a, const Handed& b) {
    return a.verdict.state == b.verdict.state && a.verdict.length == b.verdict.length &&
           a.verdict.status == b.verdict.status && a.bytes == b.bytes;
}

void checkVerdict(const RequestFraming::Verdict& verdict, std::size_t held) {
    if (verdict.state == State::Incomplete) {
        fuzz::check(verdict.length == 0 && verdict.status == 0, "an incomplete request has no end");
        return;
    }
    fuzz::check(verdict.length > 0 && verdict.length <= held,
                "a request ends within the bytes that came");
    if (verdict.state == State::Whole) {
        fuzz::check(verdict.status == 0, "a whole request is refused by nothing");
    } else {
        fuzz::check(verdict.status == 0 || verdict.status == RequestFraming::kBadRequest ||
                        verdict.status == RequestFraming::kNotImplemented,
                    "a refusal answers 400 or 501, or leaves the answer to the HTTP layer");
    }
}

// What the collector hands on when the bytes come in reads of `readSize`.
std::vector<Handed> collect(std::string_view input, std::size_t readSize) {
    std::vector<Handed> handed;
    RequestFraming framing(kLimits);
    std::string bytes;
    for (std::size_t given = 0; given < input.size();) {
        std::size_t read = std::min(readSize, input.size() - given);
        bytes.append(input.substr(given, read));
        given += read;
        while (!bytes.empty()) {
            std::size_t held = bytes.size();
            RequestFraming::Verdict verdict = framing.look(bytes);
            fuzz::check(bytes.size() <= held, "the framing only cuts what came");
            checkVerdict(verdict, bytes.size());
            if (verdict.state == State::Incomplete) break;
            if (readSize == 1 && verdict.state == State::Whole) {
                fuzz::check(verdict.length == bytes.size(), "a request is whole at its last byte");
            }
            // Whatever comes after it, a verdict given stays.
            std::string more = bytes + std::string(input.substr(given)) + "\r\n\r\n";
            RequestFraming::Verdict again = framing.look(more);
            fuzz::check(again.state == verdict.state && again.length == verdict.length &&
                            again.status == verdict.status,
                        "a verdict given stays whatever comes after it");
            handed.push_back({verdict, bytes.substr(0, verdict.length)});
            if (verdict.state == State::Refused) return handed;
            bytes.erase(0, verdict.length);
            framing = RequestFraming(kLimits);
        }
    }
    return handed;
}

// One request read from memory, as a worker reads it; counts the bytes the HTTP layer took.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes) {}

    bool is_readable() const override { return taken_ < bytes_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* out, size_t size) override {
        std::size_t count = std::min(size, bytes_.size() - taken_);
        std::memcpy(out, bytes_.data() + taken_, count);
        taken_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 50000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::size_t taken() const { return taken_; }

private:
    std::string_view bytes_;
    std::size_t taken_ = 0;
};

// The HTTP layer with a route for every path and method it serves, which notes what it read.
class HttpLayer : public httplib::Server {
public:
    struct Reading {
        bool routed = false;  // the request reached a route: the HTTP layer took it as sound
        std::size_t taken = 0;
        httplib::Request request;
    };

    HttpLayer() {
        auto note = [this](const httplib::Request& request, httplib::Response&) {
            reading_.routed = true;
            reading_.request = request;
        };
        Get(".*", note);
        Post(".*", note);
        Put(".*", note);
        Patch(".*", note);
        Delete(".*", note);
        Options(".*", note);
    }

    Reading read(std::string_view request) {
        reading_ = {};
        MemoryStream stream(request);
        bool closing = false;
        process_request(stream, true, closing, nullptr);
        reading_.taken = stream.taken();
        return reading_;
    }

private:
    Reading reading_;
};

// The methods whose body cpp-httplib always reads; it reads a DELETE's only with a length, and
// leaves any other's unread (the stream ends with the request, so what it leaves is dropped).
bool bodyAlwaysRead(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

// A whole request as the HTTP layer reads it: where the framing found the head's end and the
// body's end, the HTTP layer must find them too.
void checkHttpLayer(const std::string& request) {
    static HttpLayer layer;
    HttpLayer::Reading reading = layer.read(request);
    if (!reading.routed) return;  // refused by the HTTP layer: nothing more is read
    std::size_t headEnd = request.find("\r\n\r\n") + 4;
    fuzz::check(reading.taken == headEnd || reading.taken == request.size(),
                "the HTTP layer ends a head, and a body it reads, where the framing did");
    if (bodyAlwaysRead(reading.request.method)) {
        fuzz::check(reading.taken == request.size(), "the HTTP layer reads a body to its end");
    }
    if (reading.request.has_header("Transfer-Encoding")) return;
    auto lengths = reading.request.headers.equal_range("Content-Length");
    for (auto it = lengths.first; it != lengths.second; ++it) {
        fuzz::check(std::strtoull(it->second.c_str(), nullptr, 10) == request.size() - headEnd,
                    "the HTTP layer sees the body length the framing went by");
    }
}

}  // namespace

QUORIN_FUZZ_TARGET(GatewayRequestFraming) {
    std::vector<Handed> atOnce = collect(input, input.size());
    fuzz::check(collect(input, 1) == atOnce, "byte by byte, the same requests");
    std::size_t readSize = 2 + input.size() % 61;
    fuzz::check(collect(input, readSize) == atOnce, "in reads of any size, the same requests");
    for (const Handed& handed : atOnce) {
        if (handed.verdict.state == State::Whole) checkHttpLayer(handed.bytes);
    }
}
