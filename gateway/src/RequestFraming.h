#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// Where the HTTP request at the start of a connection's bytes ends, found as the bytes arrive,
// so that a worker is handed only a request that has arrived whole. The request's head ends
// with an empty line; its body is "Content-Length" bytes, or chunks when "Transfer-Encoding"
// is "chunked". A head whose end of body could be read two ways is refused, so that what
// follows it is never taken for a request: a length and chunks together, lengths that differ,
// chunks named more than once, chunks in HTTP/1.0, a folded field, a blank before a colon, a
// lone LF or CR in the head (400), and a transfer coding other than chunks (501). So are chunks
// that could be read two ways: a chunk's data not followed by CRLF, a size line that is not
// hexadecimal digits and an extension, a lone LF or CR in a size or trailer line (400).
class RequestFraming {
public:
    struct Limits {
        std::size_t maxHeadBytes = 64 * 1024;
        std::size_t maxBodyBytes = 8u << 20;
    };
    enum class State {
        Incomplete,  // more bytes must come
        Whole,       // the request is the first `length` bytes
        // The HTTP layer is to refuse the request from the first `length` bytes and end the
        // connection: a head past its limit (cut at the limit), a framing it cannot follow or
        // chunks past the body's limit (the head alone), or a length past the body's limit (the
        // head alone, once the body has passed: a client still sending when the connection
        // closes would lose the answer).
        Refused,
    };
    static constexpr int kBadRequest = 400;
    static constexpr int kNotImplemented = 501;
    struct Verdict {
        State state = State::Incomplete;
        std::size_t length = 0;
        // Of a refused request: the status to answer before anything reads it, or 0 when the
        // HTTP layer finds the fault itself (a head, or a length, past its limit).
        int status = 0;
    };

    explicit RequestFraming(Limits limits) : limits_(limits) {}

    // Looks at the bytes so far, the same ones grown since the last look; only what is new is
    // read again. The body of a request to be refused for its length is let pass: it is cut
    // from `bytes` as it comes, never kept. A verdict other than incomplete, once given, is
    // given again whatever comes after it.
    Verdict look(std::string& bytes);

private:
    Verdict lookFurther(std::string& bytes);
    Verdict lookAtHead(std::string_view bytes);
    Verdict letBodyPass(std::string& bytes);
    Verdict lookAtChunks(std::string_view bytes);
    Verdict refusedHead(int status = 0) const { return {State::Refused, headEnd_, status}; }

    Limits limits_;
    std::size_t scanned_ = 0;  // bytes of the head searched for its end
    std::size_t headEnd_ = 0;  // 0 until the head has ended
    std::optional<std::size_t> contentLength_;
    bool chunked_ = false;
    std::size_t nextChunk_ = 0;  // where the next chunk's size line begins
    std::size_t chunkBytes_ = 0;
    bool lastChunk_ = false;  // the chunk of size 0 has come; trailers follow
    bool tooLong_ = false;    // the body is let pass, then the request refused
    std::size_t passed_ = 0;  // bytes of such a body that came and were cut
    std::optional<Verdict> decided_;
};

}  // namespace gateway
