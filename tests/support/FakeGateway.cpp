#include "FakeGateway.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace testsupport {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding as a server reads a query: "%XX" escapes and "+" for a blank.
std::string decodeQueryPart(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

HeaderList parseQuery(std::string_view query) {
    HeaderList pairs;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            std::string key = decodeQueryPart(pair.substr(0, equals));
            std::string value =
                equals == std::string_view::npos ? "" : decodeQueryPart(pair.substr(equals + 1));
            pairs.emplace_back(std::move(key), std::move(value));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Headers httplib adds to a request itself; the client never sent them.
bool isServerSideHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

int portOf(const sockaddr_in& address) {
    return ntohs(address.sin_port);
}

// The descriptor of the server's end of the loopback connection between the two ports, or -1
// when it is gone: httplib does not hand its socket to a handler, so it is looked up among the
// process's descriptors.
int serverSocketOf(int serverPort, int clientPort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{}, peer{};
        socklen_t length = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            local.sin_family != AF_INET || portOf(local) != serverPort) {
            continue;
        }
        length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            portOf(peer) == clientPort) {
            return fd;
        }
    }
    return -1;
}

// The connection a handler serves, known once a request has come on it: httplib's descriptor,
// and a duplicate of our own that stays valid (and names the same socket) until the connection's
// thread ends, so that the gateway can shut the connection or reset it from any thread without
// racing httplib's close.
struct ServedConnection {
    int socket = -1;
    int held = -1;
};

// Each connection has a thread of its own (ConnectionThreads): its connection, once looked up.
thread_local std::shared_ptr<ServedConnection> servedHere;

}  // namespace

struct FakeGateway::State {
    httplib::Server server;
    std::thread listener;
    std::atomic<bool> listenerDone{false};
    int port = -1;
    bool keptAlive = false;

    mutable std::mutex mutex;
    std::condition_variable stopped;  // wakes replies that wait out a delay
    bool stopping = false;
    std::vector<RecordedRequest> requests;
    std::map<std::string, Handler> services;
    std::map<std::tuple<std::string, std::string, std::string>, Handler> queries;
    std::map<std::string, Handler> paths;
    Handler fallback;
    std::vector<std::shared_ptr<ServedConnection>> connections;  // those found, still open

    void handle(const httplib::Request& request, httplib::Response& response);
    Handler pick(const RecordedRequest& recorded) const;  // under mutex
    void wait(double seconds);
    ServedConnection& connectionOf(const httplib::Request& request);
    void resetConnection(ServedConnection& connection);
    void forgetConnection();  // on the connection's thread, once httplib has closed it
    void shutConnections();
};

namespace {

// One thread per connection, so that replies waiting out a delay never hold up others however
// many a test keeps in flight. Finished threads are joined as new ones start.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(FakeGateway::State& state) : state_(state) {}

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        reapFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([fn = std::move(fn), done, &state = state_] {
                                fn();
                                state.forgetConnection();
                                done->store(true);
                            }),
                            done});
    }

    void shutdown() override {
        std::lock_guard lock(mutex_);
        for (auto& worker : threads_) worker.thread.join();
        threads_.clear();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void reapFinished() {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }

    FakeGateway::State& state_;
    std::mutex mutex_;
    std::list<Worker> threads_;
};

FakeGateway::Handler always(Reply reply) {
    return [reply = std::move(reply)](const RecordedRequest&) { return reply; };
}

}  // namespace

// ---- RecordedRequest

std::string RecordedRequest::serviceCode() const {
    if (!json.is_object()) return {};
    auto found = json.find("service_code");
    if (found == json.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::queryValue(std::string_view key) const {
    for (const auto& [name, value] : query) {
        if (name == key) return value;
    }
    return std::nullopt;
}

// ---- Reply

Reply Reply::envelope(nlohmann::json results) {
    return json({{"status", "Y"}, {"results", std::move(results)}});
}

Reply Reply::failure(nlohmann::json errorCode) {
    return json({{"status", "N"}, {"errorCode", std::move(errorCode)}});
}

Reply Reply::json(const nlohmann::json& value, int status) {
    Reply reply;
    reply.status = status;
    reply.body = value.dump();
    return reply;
}

Reply Reply::text(std::string body, std::string contentType, int status) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

Reply Reply::empty(int status) {
    Reply reply;
    reply.status = status;
    return reply;
}

Reply Reply::malformed() {
    Reply reply;
    reply.body = R"({"status": "Y", "results": [{"name": )";
    return reply;
}

Reply Reply::cutShort() {
    Reply reply;
    reply.body = R"({"status": "Y"})";
    reply.cut = true;
    return reply;
}

Reply Reply::resetConnection() {
    Reply reply;
    reply.reset = true;
    return reply;
}

Reply Reply::endlessBody(std::string piece, std::string contentType) {
    Reply reply;
    reply.contentType = std::move(contentType);
    reply.body = std::move(piece);
    reply.endless = true;
    return reply;
}

Reply Reply::after(double seconds) const {
    Reply copy = *this;
    copy.delaySeconds = seconds;
    return copy;
}

Reply Reply::withHeader(std::string name, std::string value) const {
    Reply copy = *this;
    copy.headers.emplace_back(std::move(name), std::move(value));
    return copy;
}

// ---- FakeGateway

void FakeGateway::State::handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    if (size_t question = request.target.find('?'); question != std::string::npos) {
        recorded.rawQuery = request.target.substr(question + 1);
        recorded.query = parseQuery(recorded.rawQuery);
    }
    for (const auto& [name, value] : request.headers) {
        if (!isServerSideHeader(name)) recorded.headers.emplace_back(name, value);
    }
    recorded.body = request.body;
    recorded.clientPort = request.remote_port;
    if (!request.body.empty()) {
        auto parsed = nlohmann::json::parse(request.body, nullptr, false);
        if (!parsed.is_discarded()) recorded.json = std::move(parsed);
    }

    // A connection kept alive is known from its first request on, so that stopping can shut it.
    if (keptAlive) connectionOf(request);
    Handler handler;
    {
        std::lock_guard lock(mutex);
        requests.push_back(recorded);
        handler = pick(recorded);
    }
    Reply reply;
    if (handler) {
        reply = handler(recorded);
    } else {
        std::string what = recorded.method + " " + recorded.path;
        if (!recorded.serviceCode().empty()) what += " service_code=" + recorded.serviceCode();
        reply = Reply::text("fake gateway: no script for " + what, "text/plain", 404);
    }
    if (reply.delaySeconds > 0) wait(reply.delaySeconds);
    if (reply.reset) {
        resetConnection(connectionOf(request));
        return;
    }

    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.cut) {
        // The head promises the body's length; the provider then gives up, and the connection
        // closes with none of it sent.
        response.set_content_provider(std::max<size_t>(reply.body.size(), 1), reply.contentType,
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
    } else if (reply.endless && !reply.body.empty()) {
        response.set_chunked_content_provider(
            reply.contentType, [this, piece = reply.body](size_t, httplib::DataSink& sink) {
                {
                    std::lock_guard lock(mutex);
                    if (stopping) return false;
                }
                // False once the client has gone: the connection's thread ends.
                return sink.write(piece.data(), piece.size());
            });
    } else if (!reply.contentType.empty()) {
        response.set_content(reply.body, reply.contentType.c_str());
    } else {
        // httplib labels an unlabelled body "text/plain"; an empty label keeps it unlabelled.
        if (!reply.body.empty()) response.set_header("Content-Type", "");
        response.body = reply.body;
    }
}

FakeGateway::Handler FakeGateway::State::pick(const RecordedRequest& recorded) const {
    if (std::string code = recorded.serviceCode(); !code.empty()) {
        if (auto found = services.find(code); found != services.end()) return found->second;
    }
    for (const auto& [key, handler] : queries) {
        const auto& [path, name, value] = key;
        if (path == recorded.path && recorded.queryValue(name) == value) return handler;
    }
    if (auto found = paths.find(recorded.path); found != paths.end()) return found->second;
    return fallback;
}

void FakeGateway::State::wait(double seconds) {
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
}

ServedConnection& FakeGateway::State::connectionOf(const httplib::Request& request) {
    if (servedHere) return *servedHere;
    auto connection = std::make_shared<ServedConnection>();
    connection->socket = serverSocketOf(port, request.remote_port);
    if (connection->socket >= 0) connection->held = fcntl(connection->socket, F_DUPFD_CLOEXEC, 0);
    servedHere = connection;
    std::lock_guard lock(mutex);
    connections.push_back(connection);
    // Came while the gateway stops: shut at once, as the others were.
    if (stopping && connection->held >= 0) ::shutdown(connection->held, SHUT_RDWR);
    return *connection;
}

// Closed with a zero linger time the socket is reset rather than closed in order. httplib's
// descriptor is pointed at /dev/null first, so that the answer it then writes goes nowhere and
// our duplicate is the socket's last: closing it sends the RST.
void FakeGateway::State::resetConnection(ServedConnection& connection) {
    std::lock_guard lock(mutex);
    if (connection.held < 0) return;
    linger abort{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection.held, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ::dup2(nowhere, connection.socket);
    ::close(nowhere);
    ::close(connection.held);
    connection.held = -1;
}

void FakeGateway::State::forgetConnection() {
    if (!servedHere) return;
    std::lock_guard lock(mutex);
    if (servedHere->held >= 0) ::close(servedHere->held);
    std::erase(connections, servedHere);
    servedHere.reset();
}

// An idle connection kept alive would hold its thread, and so the gateway's stop, until its
// keep-alive time ran out: shut, it ends at once.
void FakeGateway::State::shutConnections() {
    std::lock_guard lock(mutex);
    for (const auto& connection : connections) {
        if (connection->held >= 0) ::shutdown(connection->held, SHUT_RDWR);
    }
}

FakeGateway::FakeGateway(Connections connections) : state_(std::make_shared<State>()) {
    State& state = *state_;
    state.server.new_task_queue = [&state] { return new ConnectionThreads(state); };
    state.keptAlive = connections == Connections::KeptAlive;
    if (state.keptAlive) {
        // However long a busy machine leaves a connection idle between a test's requests; the
        // gateway's stop shuts it anyway.
        state.server.set_keep_alive_max_count(std::numeric_limits<int>::max());
        state.server.set_keep_alive_timeout(3600);
    } else {
        state.server.set_keep_alive_max_count(1);
    }
    // Headers and body go out in separate writes; Nagle would hold the body for a delayed ACK.
    state.server.set_tcp_nodelay(true);
    auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
        state.handle(request, response);
    };
    state.server.Get(".*", handler);
    state.server.Post(".*", handler);
    state.server.Put(".*", handler);
    state.server.Patch(".*", handler);
    state.server.Delete(".*", handler);
    state.server.Options(".*", handler);
    int listening = -1;
    state.server.set_socket_options([&listening](socket_t socket) {
        if (listening < 0) listening = socket;
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Bound and listening from here on: connections wait in the backlog until the loop runs.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port <= 0) {
        ADD_FAILURE() << "the fake gateway could not listen on 127.0.0.1";
        state.listenerDone = true;
        return;
    }
    // httplib keeps a backlog of 5; a burst of new connections beyond it would see its SYNs
    // dropped and retried a second later. Listening again only enlarges the backlog.
    ::listen(listening, SOMAXCONN);
    state.listener = std::thread([&state] {
        state.server.listen_after_bind();
        state.listenerDone = true;
    });
}

FakeGateway::~FakeGateway() {
    State& state = *state_;
    {
        std::lock_guard lock(state.mutex);
        state.stopping = true;
    }
    state.stopped.notify_all();
    if (state.keptAlive) state.shutConnections();
    if (!state.listener.joinable()) return;
    // stop() only reaches a server whose loop has started.
    while (!state.server.is_running() && !state.listenerDone) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.server.stop();
    state.listener.join();
}

std::string FakeGateway::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::string FakeGateway::url(std::string_view path) const {
    return baseUrl() + std::string(path);
}

int FakeGateway::port() const {
    return state_->port;
}

void FakeGateway::onService(const std::string& serviceCode, Reply reply) {
    onService(serviceCode, always(std::move(reply)));
}

void FakeGateway::onService(const std::string& serviceCode, Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->services[serviceCode] = std::move(handler);
}

void FakeGateway::onQuery(const std::string& path, const std::string& key, const std::string& value,
                          Reply reply) {
    onQuery(path, key, value, always(std::move(reply)));
}

void FakeGateway::onQuery(const std::string& path, const std::string& key, const std::string& value,
                          Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->queries[{path, key, value}] = std::move(handler);
}

void FakeGateway::onScope(const std::string& method, Reply reply) {
    onQuery(kScopeRoute, "method", method, std::move(reply));
}

void FakeGateway::onScope(const std::string& method, Handler handler) {
    onQuery(kScopeRoute, "method", method, std::move(handler));
}

void FakeGateway::onPath(const std::string& path, Reply reply) {
    onPath(path, always(std::move(reply)));
}

void FakeGateway::onPath(const std::string& path, Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->paths[path] = std::move(handler);
}

void FakeGateway::onAnyOther(Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->fallback = std::move(handler);
}

void FakeGateway::clearScripts() {
    std::lock_guard lock(state_->mutex);
    state_->services.clear();
    state_->queries.clear();
    state_->paths.clear();
    state_->fallback = nullptr;
}

std::vector<RecordedRequest> FakeGateway::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<RecordedRequest> FakeGateway::requestsFor(const std::string& serviceCode) const {
    std::lock_guard lock(state_->mutex);
    std::vector<RecordedRequest> found;
    for (const auto& request : state_->requests) {
        if (request.serviceCode() == serviceCode) found.push_back(request);
    }
    return found;
}

std::optional<RecordedRequest> FakeGateway::lastRequest(const std::string& serviceCode) const {
    std::lock_guard lock(state_->mutex);
    for (auto it = state_->requests.rbegin(); it != state_->requests.rend(); ++it) {
        if (it->serviceCode() == serviceCode) return *it;
    }
    return std::nullopt;
}

std::optional<RecordedRequest> FakeGateway::lastRequestTo(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    for (auto it = state_->requests.rbegin(); it != state_->requests.rend(); ++it) {
        if (it->path == path) return *it;
    }
    return std::nullopt;
}

size_t FakeGateway::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

void FakeGateway::clearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

}  // namespace testsupport
