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
class RequestSmugglingTest : public GatewayTest {};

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
        EXPECT_EQ(connection.readAnswer(2s).status, c.status);
        EXPECT_EQ(connection.readAnswer(300ms).status, 0) << "nothing more is answered";
        // The gateway ends the connection at once; an idle one would wait 2 s.
        EXPECT_TRUE(connection.closedWithin(1s));
    }
    stopServer();
    EXPECT_TRUE(logLinesWith("QN_APP_TOP_IMG").empty()) << "a smuggled request was served";
    EXPECT_EQ(logLinesWith(" refused").size(), std::size(cases));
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
        auto first = connection.readAnswer(2s);
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(statusOf(first.body), "Y") << first.body;
        auto second = connection.readAnswer(2s);
        EXPECT_EQ(second.status, 200) << "the next request on the connection";
        EXPECT_EQ(statusOf(second.body), "Y") << second.body;
    }
}

}  // namespace
}  // namespace gateway::testing
