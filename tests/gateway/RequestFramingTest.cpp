#include <gtest/gtest.h>

#include "RequestFraming.h"

namespace gateway {
namespace {

using State = RequestFraming::State;

constexpr RequestFraming::Limits kLimits{.maxHeadBytes = 256, .maxBodyBytes = 64};

const std::string kGet = "GET /static/about.html HTTP/1.1\r\nHost: x\r\n\r\n";

std::string post(const std::string& headers, const std::string& body) {
    return "POST /entry HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n" + body;
}

// The verdict on bytes that came all at once, and the same bytes come one at a time (a verdict
// other than "incomplete" before the last byte ends the feeding there).
struct Looked {
    RequestFraming::Verdict whole;
    RequestFraming::Verdict trickled;
    std::size_t trickledAt = 0;  // bytes given when the trickled verdict came
};

Looked lookAt(const std::string& bytes) {
    Looked looked;
    std::string all = bytes;
    looked.whole = RequestFraming(kLimits).look(all);
    RequestFraming framing(kLimits);
    std::string some;
    for (char c : bytes) {
        some += c;
        ++looked.trickledAt;
        looked.trickled = framing.look(some);
        if (looked.trickled.state != State::Incomplete) break;
    }
    return looked;
}

TEST(RequestFramingTest, FindsWhereEachRequestEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        std::size_t length;  // when not incomplete
        int status = 0;      // when refused: 0 leaves the status to the HTTP layer
    };
    std::string chunked = post("Transfer-Encoding: chunked\r\n", "3\r\nabc\r\n0\r\n\r\n");
    const Case cases[] = {
        {"a head alone", kGet, State::Whole, kGet.size()},
        {"half a request line", kGet.substr(0, 10), State::Incomplete, 0},
        {"a head without its empty line", kGet.substr(0, kGet.size() - 2), State::Incomplete, 0},
        {"a body of its length", post("Content-Length: 5\r\n", "hello"), State::Whole,
         post("Content-Length: 5\r\n", "hello").size()},
        {"a body one byte short", post("Content-Length: 5\r\n", "hell"), State::Incomplete, 0},
        {"a name in any case", post("content-LENGTH:  2 \r\n", "ok"), State::Whole,
         post("content-LENGTH:  2 \r\n", "ok").size()},
        {"a length given twice alike",
         post("Content-Length: 2\r\nContent-Length: 2, 2\r\n", "okGET"), State::Whole,
         post("Content-Length: 2\r\nContent-Length: 2, 2\r\n", "ok").size()},
        {"a second request behind the first", kGet + kGet, State::Whole, kGet.size()},
        {"chunks", chunked, State::Whole, chunked.size()},
        {"chunks with an extension and trailers",
         post("Transfer-Encoding: Chunked\r\n", "3;x=y\r\nabc\r\n0\r\nTrailer: 1\r\n\r\n"),
         State::Whole,
         post("Transfer-Encoding: Chunked\r\n", "3;x=y\r\nabc\r\n0\r\nTrailer: 1\r\n\r\n").size()},
        {"chunks without the last", post("Transfer-Encoding: chunked\r\n", "3\r\nabc\r\n"),
         State::Incomplete, 0},
        {"a length that is no number", post("Content-Length: -1\r\n", "x"), State::Refused,
         post("Content-Length: -1\r\n", "").size(), 400},
        {"chunks with a blank before an extension",
         post("Transfer-Encoding: chunked\r\n", "3 ;x\r\nabc\r\n0\r\n\r\n"), State::Whole,
         post("Transfer-Encoding: chunked\r\n", "3 ;x\r\nabc\r\n0\r\n\r\n").size()},
        {"a chunk size that is none", post("Transfer-Encoding: chunked\r\n", "zz\r\n"),
         State::Refused, post("Transfer-Encoding: chunked\r\n", "").size(), 400},
        {"chunks past the body limit", post("Transfer-Encoding: chunked\r\n", "41\r\n"),
         State::Refused, post("Transfer-Encoding: chunked\r\n", "").size(), 400},
        {"a head past its limit", "GET /" + std::string(300, 'a'), State::Refused,
         kLimits.maxHeadBytes},
    };
    for (const Case& c : cases) {
        Looked looked = lookAt(c.bytes);
        EXPECT_EQ(looked.whole.state, c.state) << c.name;
        EXPECT_EQ(looked.trickled.state, c.state) << c.name << ", byte by byte";
        if (c.state == State::Incomplete) continue;
        EXPECT_EQ(looked.whole.length, c.length) << c.name;
        EXPECT_EQ(looked.trickled.length, c.length) << c.name << ", byte by byte";
        if (c.state == State::Whole) {
            EXPECT_EQ(looked.trickledAt, c.length) << c.name << ": whole at its last byte";
        }
        EXPECT_EQ(looked.whole.status, c.status) << c.name;
        EXPECT_EQ(looked.trickled.status, c.status) << c.name << ", byte by byte";
    }
}

// A head whose body could end in two places is refused, head alone, once it has ended: what a
// proxy in front took for the rest of its body must never be read as a request of its own.
TEST(RequestFramingTest, RefusesAHeadWhoseBodyCouldEndTwoWays) {
    struct Case {
        std::string headers;
        int status;
        std::string requestLine = "POST /entry HTTP/1.1";
    };
    const Case cases[] = {
        {"Content-Length: 21\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Transfer-Encoding: chunked\r\ncontent-length: 21\r\n", 400},
        {"Content-Length: 21\r\nContent-Length: 5\r\n", 400},
        {"Content-Length: 21, 5\r\n", 400},
        {"Content-Length: 21,\r\n", 400},
        {"Content-Length:\r\n", 400},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Transfer-Encoding: chunked, chunked\r\n", 400},
        {"Transfer-Encoding: chunked,\r\n", 400},
        {"Transfer-Encoding: ,\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", 400, "POST /entry HTTP/1.0"},
        {"Transfer-Encoding : chunked\r\n", 400},
        {"X-Note: a\r\n\tTransfer-Encoding: chunked\r\n", 400},
        {"Transfer-Encoding: gzip\r\n", 501},
        {"Transfer-Encoding: GZIP, chunked\r\n", 501},
        {"Transfer-Encoding: chunked, gzip\r\n", 501},
        {"Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n", 501},
        {"Content-Length: 21\r\nTransfer-Encoding: gzip\r\n", 400},
        // A line ended by a lone LF or CR is a line of its own to one reader, part of the line
        // to another, which then sees other fields.
        {"Content-Length: 0\r\nX-Note: a\nContent-Length: 21\r\n", 400},
        {"Content-Length: 0\r\nX-Note: a\rContent-Length: 21\r\n", 400},
        {"X-Note: a\n\r\n", 400},
        {"X-Note: a\r\r\n", 400},
        {"Content-Length: 21\r\n", 400, "POST /entry HTTP/1.1\nX-Note: a"},
        {"Content-Length: 21\r\n", 400, "POST /entry\r HTTP/1.1"},
    };
    for (const Case& c : cases) {
        std::string head = c.requestLine + "\r\nHost: x\r\n" + c.headers + "\r\n";
        Looked looked = lookAt(head + "0\r\n\r\nGET / HTTP/1.1\r\n\r\n");
        for (const auto& verdict : {looked.whole, looked.trickled}) {
            EXPECT_EQ(verdict.state, State::Refused) << c.headers;
            EXPECT_EQ(verdict.length, head.size()) << c.headers;
            EXPECT_EQ(verdict.status, c.status) << c.headers;
        }
    }
}

// A chunk's data ends with a line end, and no line of the chunks holds a lone LF or CR: a reader
// that skipped a byte less or took a lone LF for a line end would find other chunks, its last
// one elsewhere, and what follows it would be a request to one reader and body to the other.
TEST(RequestFramingTest, RefusesChunksThatCouldBeReadTwoWays) {
    const std::string head = post("Transfer-Encoding: chunked\r\n", "");
    const std::string hidden = kGet + std::string(64 - 2 - kGet.size(), 'x');
    const struct {
        const char* name;
        std::string chunks;
    } cases[] = {
        {"data followed by a lone LF", "1\r\nA\n40\r\n\r\n" + hidden + "\r\n0\r\n\r\n"},
        {"data followed by a lone CR", "1\r\nA\r0\r\n\r\n"},
        {"a byte more than the size", "1\r\nAB\r\n0\r\n\r\n"},
        {"a byte less than the size", "2\r\nA\r\n0\r\n\r\n"},
        {"the second chunk's end", "1\r\nA\r\n1\r\nB\n\r\n0\r\n\r\n"},
        {"a lone LF in a size line", "1;x\nA\r\nA\r\n0\r\n\r\n"},
        {"a lone CR in a size line", "1\r;x\r\nA\r\n0\r\n\r\n"},
        {"a size written as C would", "0x1\r\nA\r\n0\r\n\r\n"},
        {"a size followed by more than an extension", "1 2\r\nA\r\n0\r\n\r\n"},
        {"a lone LF in a trailer", "0\r\nX-Note: a\nB\r\n\r\n"},
    };
    for (const auto& c : cases) {
        Looked looked = lookAt(head + c.chunks + kGet);
        for (const auto& verdict : {looked.whole, looked.trickled}) {
            EXPECT_EQ(verdict.state, State::Refused) << c.name;
            EXPECT_EQ(verdict.length, head.size()) << c.name;
            EXPECT_EQ(verdict.status, 400) << c.name;
        }
    }
}

// The body of a request too long to read passes through without being kept, then the head
// alone is handed on to be refused, so the client that sent it all reads its answer.
TEST(RequestFramingTest, LetsABodyPastTheLimitPassAndRefusesItsRequest) {
    std::string head = post("Content-Length: 100\r\n", "");
    RequestFraming framing(kLimits);
    std::string bytes = head + std::string(60, 'x');
    EXPECT_EQ(framing.look(bytes).state, State::Incomplete);
    EXPECT_EQ(bytes, head) << "what passed is not kept";
    bytes += std::string(39, 'x');
    EXPECT_EQ(framing.look(bytes).state, State::Incomplete);
    bytes += "x";
    auto verdict = framing.look(bytes);
    EXPECT_EQ(verdict.state, State::Refused);
    EXPECT_EQ(verdict.length, head.size());
}

}  // namespace
}  // namespace gateway
