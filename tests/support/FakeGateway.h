#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the fake gateway received it.
struct RecordedRequest {
    std::string method;
    std::string path;      // decoded, without the query
    std::string target;    // as sent: the path with its query, still escaped
    std::string rawQuery;  // the text after "?", still escaped; empty when none
    HeaderList query;      // the query's pairs, decoded ("+" as a blank), in the order sent
    HeaderList headers;    // as sent (names in the case the client wrote them)
    std::string body;      // raw
    nlohmann::json json;   // the body parsed; null when it is empty or not JSON
    int clientPort = 0;    // the client's end of the connection: one port, one connection

    // The body's "service_code" when it is a text; empty otherwise.
    std::string serviceCode() const;
    // The first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
    // The first query value under that key.
    std::optional<std::string> queryValue(std::string_view key) const;
};

// What the fake gateway answers. Build one with the helpers or with designated initialisers:
// `Reply{.status = 500, .contentType = "text/html", .body = "<h1>down</h1>"}`.
struct Reply {
    int status = 200;
    std::string contentType = "application/json";  // empty: no Content-Type header at all
    std::string body{};                            // empty: an empty body
    HeaderList headers{};                          // further headers
    double delaySeconds = 0;  // the server waits this long (wall clock) before answering
    // The body never ends: `body` is sent again and again, without a length, until the client
    // goes away (or the gateway stops).
    bool endless = false;
    // The answer breaks off after its head: the status and headers go out, promising a body,
    // and the connection closes without it (the request arrived; its answer is lost).
    bool cut = false;
    // Nothing is answered: once the request is read the connection is reset (a TCP RST, as a
    // server or proxy that dies does), so the client gets no byte of an answer.
    bool reset = false;

    // {"status": "Y", "results": results}
    static Reply envelope(nlohmann::json results = nlohmann::json::object());
    // {"status": "N", "errorCode": errorCode}; the code may be a text or a number.
    static Reply failure(nlohmann::json errorCode);
    static Reply json(const nlohmann::json& value, int status = 200);
    static Reply text(std::string body, std::string contentType = "text/plain", int status = 200);
    static Reply empty(int status = 200);
    // Cut-off JSON labelled as JSON.
    static Reply malformed();
    // An answer whose body never ends, `piece` after `piece`.
    static Reply endlessBody(std::string piece, std::string contentType = "application/json");
    // An answer whose connection closes after its head, the body unsent.
    static Reply cutShort();
    // No answer: the connection is reset once the request is read.
    static Reply resetConnection();

    // The same reply, answered after `seconds` of wall-clock time (keep it short in tests).
    Reply after(double seconds) const;
    Reply withHeader(std::string name, std::string value) const;
};

// How the fake gateway serves connections. One request each: every connection is closed after
// its request ("Connection: close"), so the server never waits on an idle client connection.
// Kept alive, as real servers do: a connection serves request after request until the client
// closes it or the gateway stops (which shuts it, idle or not), so a client reuses its
// connections and a request can go out on one that served another before.
enum class Connections { OneRequestEach, KeptAlive };

// A real HTTP server on 127.0.0.1 (a free port) that plays the gateway: it records every request
// and answers what the test scripted for it.
//
// A reply is chosen in this order: a script for the JSON body's "service_code"; a script for a
// query parameter on the request's path; a script for the path; the fallback handler. A request
// nothing scripted gets 404 with a text/plain body naming the request, so a forgotten script
// fails as a transport-level error instead of passing as a gateway answer.
class FakeGateway {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    static constexpr const char* kOpenRoute = "/entry/services/open/srv/route";
    static constexpr const char* kOauthRoute = "/entry/services/oauth/srv/route";
    static constexpr const char* kScopeRoute = "/entry/archOauthScope.do";

    // Listening when it returns.
    explicit FakeGateway(Connections connections = Connections::OneRequestEach);
    ~FakeGateway();  // cuts short replies still waiting out a delay, then stops
    FakeGateway(const FakeGateway&) = delete;
    FakeGateway& operator=(const FakeGateway&) = delete;

    // "http://127.0.0.1:<port>": scheme and host, no trailing slash (the gateway host setting).
    std::string baseUrl() const;
    std::string url(std::string_view path) const;  // baseUrl() followed by the path
    int port() const;

    // Scripts stay until replaced or cleared; a later one for the same key replaces the former.
    void onService(const std::string& serviceCode, Reply reply);
    void onService(const std::string& serviceCode, Handler handler);
    // Requests to `path` whose query holds key=value (decoded).
    void onQuery(const std::string& path, const std::string& key, const std::string& value,
                 Reply reply);
    void onQuery(const std::string& path, const std::string& key, const std::string& value,
                 Handler handler);
    // The OAuth scope route, by the exchange step named in its "method" parameter ("getCode",
    // "getAccessToken"); the order of the query's pairs carries no meaning, so no position does.
    void onScope(const std::string& method, Reply reply);
    void onScope(const std::string& method, Handler handler);
    void onPath(const std::string& path, Reply reply);
    void onPath(const std::string& path, Handler handler);
    // Answers whatever no other script takes.
    void onAnyOther(Handler handler);
    void clearScripts();

    // Thread-safe; a request is recorded before its reply is sent.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& serviceCode) const;
    std::optional<RecordedRequest> lastRequest(const std::string& serviceCode) const;
    std::optional<RecordedRequest> lastRequestTo(const std::string& path) const;
    size_t requestCount() const;
    void clearRequests();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
