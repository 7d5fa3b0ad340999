#include <chrono>
#include <string>

#include "GatewayTestFixture.h"
#include "RawConnection.h"

namespace gateway::testing {
namespace {

using namespace std::chrono_literals;

// A request whose end can be read two ways (a length and chunks, lengths that differ, codings
// the gateway does not follow) over a real socket: a proxy in front could have taken what
// follows its last chunk as part of its body, so the gateway must never answer that as a
// request of its own.
class RequestSmugglingTest : public GatewayTest {
protected:
    // A refusal ends its connection at once; the time limits are made far longer than any wait
    // here, so a connection that ends was ended by its refusal, however busy the machine.
    void SetUp() override {
        setLocalTime(2026, 3, 10, 14, 40);
        startServer([](GatewayConfig& config) {
            config.connections.requestTime = 10 * kPatience;
            config.connections.idleTime = 10 * kPatience;
        });
    }

    // The refusal, then the end of the connection with nothing more answered.
    static void expectRefusedAndEnded(RawConnection& connection, int status) {
        EXPECT_EQ(connection.readAnswer(kPatience).status, status);
        EXPECT_EQ(connection.readAnswer(kPatience).status, 0) << "nothing more is answered";
        EXPECT_TRUE(connection.closedWithin(0ms)) << "the connection is ended";
    }

    // Waits are for an answer or an end that comes at once; this only bounds a failing case.
    static constexpr std::chrono::milliseconds kPatience = 20s;
};

TEST_F(RequestSmugglingTest, ARequestFramedTwoWaysIsRefusedAndWhatFollowsItNeverAnswered) {
    const std::string smuggled = serviceRequest("QN_APP_TOP_IMG");
    const std::string body = "0\r\n\r\n" + smuggled;
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    struct Case {
        const char* name;
        std::string headers;
        int status;
        const char* version = "HTTP/1.1";
    };
    const Case cases[] = {
        {"a length, then chunks", length + "Transfer-Encoding: chunked\r\n", 400},
        {"chunks, then a length", "Transfer-Encoding: chunked\r\n" + length, 400},
        {"both in other cases",
         "content-LENGTH: " + std::to_string(body.size()) + "\r\ntransfer-encoding: CHUNKED\r\n",
         400},
        {"a length and a coding not followed", length + "Transfer-Encoding: gzip\r\n", 400},
        {"lengths that differ", length + "Content-Length: 5\r\n", 400},
        {"lengths that differ in one field",
         "Content-Length: " + std::to_string(body.size()) + ", 5\r\n", 400},
        {"chunks named twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", 400},
        {"chunks named twice in one field", "Transfer-Encoding: chunked, chunked\r\n", 400},
        {"a coding field naming none", "Transfer-Encoding: ,\r\n", 400},
        {"chunks in HTTP/1.0", "Transfer-Encoding: chunked\r\n", 400, "HTTP/1.0"},
        {"a blank before a field's colon", "Transfer-Encoding : chunked\r\n" + length, 400},
        {"a field folded onto a second line",
         length + "X-Note: a\r\n Transfer-Encoding: chunked\r\n", 400},
        {"a coding other than chunks", "Transfer-Encoding: gzip\r\n", 501},
        {"a coding before chunks", "Transfer-Encoding: gzip, chunked\r\n", 501},
        {"a coding in a field of its own",
         "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", 501},
        {"a coding after chunks", "Transfer-Encoding: chunked, deflate\r\n", 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        connection.send(std::string("POST ") + kOpenRoute + " " + c.version +
                        "\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n" + c.headers + "\r\n" +
                        body);
        expectRefusedAndEnded(connection, c.status);
    }
    stopServer();
    EXPECT_TRUE(logLinesWith("QN_APP_TOP_IMG").empty()) << "a smuggled request was served";
    EXPECT_EQ(logLinesWith(" refused").size(), std::size(cases));
}

// A lone LF or CR in the head, or chunk data not followed by a line end: a reader in front that
// takes the lone byte for a line end, or reads the chunk's data as it is framed, finds another
// end of the body, and a request hidden behind the one the gateway sees would be answered.
TEST_F(RequestSmugglingTest, ALooseLineEndIsRefusedAndTheRequestItHidesNeverAnswered) {
    const std::string hidden =
        "GET /static/banners/banner-1.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string post = std::string("POST ") + kOpenRoute + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Taking the lone byte for a line end, the chunk of 0x40 bytes is a line end, the hidden
    // request and this padding.
    const std::string padding(0x40 - 2 - hidden.size(), 'x');
    const std::string chunks = "Transfer-Encoding: chunked\r\n\r\n1\r\nA";
    const std::string chunksAfter = "40\r\n\r\n" + hidden + padding + "\r\n0\r\n\r\n";
    const std::string lengths = "Content-Length: 0\r\nX-Note: a";
    const std::string lengthsAfter =
        "Content-Length: " + std::to_string(hidden.size()) + "\r\n\r\n" + hidden;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"chunk data followed by a lone LF", post + chunks + "\n" + chunksAfter},
        {"chunk data followed by a lone CR", post + chunks + "\r" + chunksAfter},
        {"a lone LF in a field", post + lengths + "\n" + lengthsAfter},
        {"a lone CR in a field", post + lengths + "\r" + lengthsAfter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        connection.send(c.bytes);
        expectRefusedAndEnded(connection, 400);
    }
    stopServer();
    EXPECT_TRUE(logLinesWith("banner-1.png").empty()) << "a hidden request was served";
    EXPECT_EQ(logLinesWith(" 400 ").size(), std::size(cases));
}

// Chunks alone, and one length given twice alike, are read as before, and the connection goes
// on to its next request.
TEST_F(RequestSmugglingTest, ChunksAloneOrOneLengthRepeatedAreReadAndTheConnectionKept) {
    const std::string request =
        json({{"service_code", "QN_APP_SITE_SERVICE"}, {"language", "zh_CN"}}).dump();
    const std::string size = std::to_string(request.size());
    auto statusOf = [](const std::string& body) {
        json envelope = json::parse(body, nullptr, false);
        return envelope.is_object() ? envelope.value("status", "") : "";
    };
    auto chunked = [](const std::string& text) {
        std::size_t half = text.size() / 2;
        auto hex = [](std::size_t n) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%zX", n);
            return std::string(buffer);
        };
        return hex(half) + ";note=1\r\n" + text.substr(0, half) + "\r\n" + hex(text.size() - half) +
               "\r\n" + text.substr(half) + "\r\n0\r\n\r\n";
    };
    struct Case {
        const char* name;
        std::string headers;
        std::string body;
    };
    const Case cases[] = {
        {"chunks", "Transfer-Encoding: chunked\r\n", chunked(request)},
        {"chunks in other cases", "transfer-ENCODING:  Chunked \r\n", chunked(request)},
        {"a length twice alike", "Content-Length: " + size + "\r\nContent-Length: " + size + "\r\n",
         request},
        {"a length listed twice alike", "Content-Length: " + size + ", " + size + "\r\n", request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.connected());
        connection.send(std::string("POST ") + kOpenRoute + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                        c.headers + "\r\n" + c.body + serviceRequest("QN_APP_TOP_IMG"));
        auto first = connection.readAnswer(kPatience);
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(statusOf(first.body), "Y") << first.body;
        auto second = connection.readAnswer(kPatience);
        EXPECT_EQ(second.status, 200) << "the next request on the connection";
        EXPECT_EQ(statusOf(second.body), "Y") << second.body;
    }
}

}  // namespace
}  // namespace gateway::testing
