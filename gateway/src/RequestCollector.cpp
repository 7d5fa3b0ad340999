#include "RequestCollector.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace gateway {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Reads of one connection per turn, so that one fast sender cannot hold up the others.
constexpr int kReadsPerTurn = 4;
// Open files kept for what is not a waiting connection, beyond the served ones.
constexpr std::size_t kFilesKept = 64;

void closeSocket(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace

std::size_t RequestCollector::waitingBound(const ConnectionLimits& limits) {
    std::size_t bound = limits.waitingConnections;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        std::size_t open = static_cast<std::size_t>(files.rlim_cur);
        bound = std::min(bound, open > 2 * kFilesKept ? (open - kFilesKept) / 2 : kFilesKept / 2);
    }
    return std::max<std::size_t>(bound, 1);
}

RequestCollector::RequestCollector(ConnectionLimits limits, Ready ready, Dropped dropped)
    : limits_(limits),
      maxWaiting_(waitingBound(limits)),
      ready_(std::move(ready)),
      dropped_(std::move(dropped)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      readBuffer_(kReadChunk) {
    if (!usable()) return;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
}

RequestCollector::~RequestCollector() {
    stop();
    if (epoll_ >= 0) ::close(epoll_);
    if (wake_ >= 0) ::close(wake_);
}

void RequestCollector::start(std::size_t maxBodyBytes) {
    framingLimits_ = {.maxHeadBytes = limits_.maxHeadBytes, .maxBodyBytes = maxBodyBytes};
    std::lock_guard lock(mutex_);
    if (!usable() || stopping_ || thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
}

void RequestCollector::add(ClientConnection connection) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            arrived_.push_back(std::move(connection));
            wake();
            return;
        }
    }
    closeSocket(connection.socket);
}

void RequestCollector::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    // Connections added before a start that never came.
    std::vector<ClientConnection> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(arrived_);
    }
    for (ClientConnection& connection : left) closeSocket(connection.socket);
}

void RequestCollector::wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
}

void RequestCollector::run() {
    std::array<epoll_event, 256> events{};
    for (;;) {
        int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                 millisecondsToNextDeadline());
        // The wake-ups are taken before what they announce, so that a connection added from
        // now on wakes the next wait.
        std::uint64_t wakeUps = 0;
        [[maybe_unused]] ssize_t got = ::read(wake_, &wakeUps, sizeof wakeUps);
        std::vector<ClientConnection> arrived;
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(arrived_);
            stopping = stopping_;
        }
        if (stopping) {
            for (ClientConnection& connection : arrived) closeSocket(connection.socket);
            break;
        }
        for (ClientConnection& connection : arrived) admit(std::move(connection));
        for (int i = 0; i < ready; ++i) {
            int socket = events[static_cast<std::size_t>(i)].data.fd;
            if (socket != wake_ && places_.count(socket) != 0) readFrom(socket);
        }
        dropExpired(Clock::now());
        // Past the bytes allowed, the unfinished requests that began first go.
        while (bytesHeld_ > limits_.waitingBytes && !partial_.empty()) {
            drop(partial_.front().connection.socket);
        }
    }
    while (!places_.empty()) closeSocket(remove(places_.begin()->first).connection.socket);
}

void RequestCollector::admit(ClientConnection connection) {
    while (places_.size() >= maxWaiting_) dropLongestWaiting(nullptr);
    std::size_t perAddress = std::max<std::size_t>(limits_.waitingPerAddress, 1);
    for (auto count = perAddress_.find(connection.remote);
         count != perAddress_.end() && count->second >= perAddress;
         count = perAddress_.find(connection.remote)) {
        dropLongestWaiting(&connection.remote);
    }

    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = connection.socket;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, connection.socket, &event) != 0) {
        closeSocket(connection.socket);
        return;
    }
    auto now = Clock::now();
    // Bytes already here came behind the last request: the next one has begun.
    bool begun = !connection.bytes.empty();
    if (begun) connection.firstByte = now;
    int socket = connection.socket;
    ++perAddress_[connection.remote];
    bytesHeld_ += connection.bytes.size();
    List& list = begun ? partial_ : idle_;
    list.push_back({std::move(connection), RequestFraming(framingLimits_), now});
    places_[socket] = {&list, std::prev(list.end())};
    if (begun) lookAt(socket);
    // A client sends its request as soon as it has connected, so it is mostly here already:
    // read now, so that a whole request goes on at once and one begun counts as begun when
    // the bounds choose what gives way.
    if (places_.count(socket) != 0) readFrom(socket);
}

void RequestCollector::readFrom(int socket) {
    for (int turn = 0; turn < kReadsPerTurn; ++turn) {
        ssize_t got = ::recv(socket, readBuffer_.data(), readBuffer_.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got <= 0) {
            // Closed by the client, or broken.
            drop(socket);
            return;
        }
        Place& place = places_.at(socket);
        ClientConnection& connection = place.it->connection;
        if (place.list == &idle_) {
            connection.firstByte = Clock::now();
            partial_.splice(partial_.end(), idle_, place.it);
            place.list = &partial_;
        }
        connection.bytes.append(readBuffer_.data(), static_cast<std::size_t>(got));
        bytesHeld_ += static_cast<std::size_t>(got);
        lookAt(socket);
        if (places_.count(socket) == 0) return;  // handed on
    }
}

void RequestCollector::lookAt(int socket) {
    Place& place = places_.at(socket);
    std::string& bytes = place.it->connection.bytes;
    std::size_t held = bytes.size();
    RequestFraming::Verdict verdict = place.it->framing.look(bytes);
    bytesHeld_ -= held - bytes.size();  // a body only let pass is not kept
    if (verdict.state == RequestFraming::State::Incomplete) return;
    ready_(remove(socket).connection, verdict);
}

RequestCollector::Waiting RequestCollector::remove(int socket) {
    auto found = places_.find(socket);
    Place place = found->second;
    places_.erase(found);
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    Waiting waiting = std::move(*place.it);
    place.list->erase(place.it);
    bytesHeld_ -= waiting.connection.bytes.size();
    auto count = perAddress_.find(waiting.connection.remote);
    if (--count->second == 0) perAddress_.erase(count);
    return waiting;
}

void RequestCollector::drop(int socket) {
    Waiting waiting = remove(socket);
    if (!waiting.connection.bytes.empty() && dropped_) dropped_(waiting.connection);
    closeSocket(socket);
}

// A flood is of one kind, connections that send nothing or ones that stop halfway; taking
// from the more numerous kind spares the few of the other, a client's idle connection kept for
// its next request or an upload still coming in.
void RequestCollector::dropLongestWaiting(const std::string* address) {
    auto ofAddress = [&](const Waiting& waiting) {
        return address == nullptr || waiting.connection.remote == *address;
    };
    auto idle = std::count_if(idle_.begin(), idle_.end(), ofAddress);
    auto partial = std::count_if(partial_.begin(), partial_.end(), ofAddress);
    List& list = partial > idle ? partial_ : idle_;
    auto longest = std::find_if(list.begin(), list.end(), ofAddress);
    if (longest != list.end()) drop(longest->connection.socket);
}

void RequestCollector::dropExpired(Clock::time_point now) {
    while (!idle_.empty() && idle_.front().since + limits_.idleTime <= now) {
        drop(idle_.front().connection.socket);
    }
    while (!partial_.empty() &&
           partial_.front().connection.firstByte + limits_.requestTime <= now) {
        drop(partial_.front().connection.socket);
    }
}

int RequestCollector::millisecondsToNextDeadline() const {
    auto next = Clock::time_point::max();
    if (!idle_.empty()) next = std::min(next, idle_.front().since + limits_.idleTime);
    if (!partial_.empty()) {
        next = std::min(next, partial_.front().connection.firstByte + limits_.requestTime);
    }
    if (next == Clock::time_point::max()) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace gateway
