#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "CurlHandle.h"
#include "foundation/LoopSource.h"

namespace net {

namespace {

using Steady = std::chrono::steady_clock;

// Idle easy handles kept for reuse; more than this are freed.
constexpr size_t kIdleHandlesKept = 64;

}  // namespace

// The transfers run on the run loop's own thread, through libcurl's socket interface: the client
// is a source of the loop, which polls the sockets libcurl names in the same wait as its tasks
// and timers and hands back what it found. A finished transfer's completion runs right there, so
// neither a request nor its answer crosses a thread, and nothing spins.
struct HttpClient::Impl final : foundation::LoopSource {
    struct Transfer {
        HttpRequest request;
        Completion completion;
        std::unique_ptr<detail::CurlHandle> handle{};
    };

    struct Answer {
        Completion completion;
        HttpResult result;
    };
    using Answers = std::vector<Answer>;

    explicit Impl(foundation::RunLoop& loop) : loop(loop) {
        detail::ensureCurlReady();
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
        loop.addSource(*this);
    }

    ~Impl() override {
        *alive = false;
        loop.removeSource(*this);
        cancelEverything();
        idleHandles.clear();
        curl_multi_cleanup(multi);
    }

    // The request with its time-out held to the limit, if one is set.
    HttpRequest limited(HttpRequest request) const {
        double limit = timeoutLimit.load();
        if (limit > 0 && (request.timeoutSeconds <= 0 || request.timeoutSeconds > limit)) {
            request.timeoutSeconds = limit;
        }
        return request;
    }

    RequestId send(HttpRequest request, Completion completion) {
        request = limited(std::move(request));
        RequestId id = nextId.fetch_add(1);
        loop.beginWork();
        inFlight.fetch_add(1);
        auto transfer =
            std::make_unique<Transfer>(Transfer{std::move(request), std::move(completion)});
        if (std::this_thread::get_id() == loopThread.load(std::memory_order_relaxed)) {
            // On the loop's own thread the request goes out at once, ahead of whatever the
            // caller does next (from a completion, once the completions delivered with it have
            // run, all in one go); its answer still comes through the loop.
            start(std::move(transfer));
            if (delivering == 0 && timerDue()) fireTimer();
            return id;
        }
        {
            std::lock_guard lock(mutex);
            submitted.push_back(std::move(transfer));
        }
        // The loop starts it when it next looks at its sources; the empty task wakes it.
        loop.post([] {});
        return id;
    }

    // Before the loop waits: starts what was sent, does what libcurl's timer asks for, and
    // names the sockets to watch.
    double prepare(std::vector<pollfd>& watched) override {
        loopThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
        startSubmitted();
        if (timerDue()) fireTimer();
        releaseFinished();
        collectFinished();
        watched.insert(watched.end(), sockets.begin(), sockets.end());
        if (!ready.empty()) return 0;
        if (!timerSet) return std::numeric_limits<double>::infinity();
        return std::max(0.0, std::chrono::duration<double>(timerAt - Steady::now()).count());
    }

    void dispatch(std::span<const pollfd> watched) override {
        for (const pollfd& socket : watched) {
            if (!socket.revents) continue;
            int mask = 0;
            if (socket.revents & POLLIN) mask |= CURL_CSELECT_IN;
            if (socket.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            if (socket.revents & (POLLERR | POLLHUP | POLLNVAL)) mask |= CURL_CSELECT_ERR;
            act(socket.fd, mask);
        }
        if (timerDue()) fireTimer();
        collectFinished();
        deliverReady();  // last: a completion may destroy the client
    }

    bool timerDue() const { return timerSet && Steady::now() >= timerAt; }

    // libcurl's timer fires once, as a one-shot timer: whatever is due after it libcurl names
    // anew through onTimer. Kept set, it would stay due for ever once libcurl has nothing left to
    // time (libcurl 7.88 does not say so after a time-out it was asked to run), and the loop
    // would spin at full speed until the next request.
    void fireTimer() {
        timerSet = false;
        act(CURL_SOCKET_TIMEOUT, 0);
    }

    void act(curl_socket_t socket, int mask) {
        int running = 0;
        curl_multi_socket_action(multi, socket, mask, &running);
    }

    // libcurl names each socket it wants watched, and for what, as that changes.
    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
        auto& sockets = static_cast<Impl*>(self)->sockets;
        auto found = std::find_if(sockets.begin(), sockets.end(),
                                  [socket](const pollfd& entry) { return entry.fd == socket; });
        if (what == CURL_POLL_REMOVE) {
            if (found != sockets.end()) sockets.erase(found);
            return 0;
        }
        short events = static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) |
                                          ((what & CURL_POLL_OUT) ? POLLOUT : 0));
        if (found != sockets.end()) {
            found->events = events;
        } else {
            sockets.push_back({socket, events, 0});
        }
        return 0;
    }

    // libcurl's one timer (connection and transfer time-outs, retries): -1 stops it.
    static int onTimer(CURLM*, long millis, void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->timerSet = millis >= 0;
        if (millis >= 0) impl->timerAt = Steady::now() + std::chrono::milliseconds(millis);
        return 0;
    }

    void startSubmitted() {
        {
            std::lock_guard lock(mutex);
            if (submitted.empty()) return;
            taken.swap(submitted);
        }
        for (auto& transfer : taken) start(std::move(transfer));
        taken.clear();
    }

    void start(std::unique_ptr<Transfer> transfer) {
        transfer->handle = takeHandle(transfer->request);
        if (!transfer->handle) {
            answer(*transfer, HttpError{HttpErrorCode::CannotConnect, "no easy handle"});
            return;
        }
        if (auto error = transfer->handle->attach(transfer->request)) {
            answer(*transfer, std::move(*error));
            returnHandle(std::move(transfer->handle));
            return;
        }
        CURL* easy = transfer->handle->easy();
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            answer(*transfer,
                   HttpError{HttpErrorCode::CannotConnect, "the transfer could not start"});
            returnHandle(std::move(transfer->handle));
            return;
        }
        transfers.push_back(std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURLcode code = message->data.result;
            Transfer* running = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &running);
            auto found =
                std::find_if(transfers.begin(), transfers.end(),
                             [running](const auto& each) { return each.get() == running; });
            if (found == transfers.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*found);
            *found = std::move(transfers.back());
            transfers.pop_back();
            answer(*transfer, transfer->handle->finish(code));
            finished.push_back(std::move(transfer));
        }
    }

    // A finished transfer's handle leaves the multi handle (its connection went back to the
    // pool when it finished) and the transfer goes only after the loop has started what its
    // completion sent: that is the next request's time, not this one's.
    void releaseFinished() {
        for (auto& transfer : finished) {
            curl_multi_remove_handle(multi, transfer->handle->easy());
            returnHandle(std::move(transfer->handle));
        }
        finished.clear();
    }

    void answer(Transfer& transfer, HttpResult result) {
        // A cancellation only happens while the client is torn down, possibly at exit when the
        // log may be gone already; it is not a failure of the request worth a line.
        if (!result.ok() && result.error().code != HttpErrorCode::Cancelled) {
            detail::logFailure(transfer.request, result.error());
        }
        ready.push_back({std::move(transfer.completion), std::move(result)});
    }

    // Runs the completions of the finished requests, each request counted as work on the loop
    // until its completion has run, then sends what they sent. A completion may destroy the
    // client: `alive` tells.
    void deliverReady() {
        if (ready.empty()) return;
        Answers answers;
        answers.swap(ready);
        ready.reserve(answers.capacity());
        inFlight.fetch_sub(static_cast<int>(answers.size()));
        foundation::RunLoop& onLoop = loop;
        std::shared_ptr<bool> stillAlive = alive;
        ++delivering;
        for (Answer& answer : answers) {
            if (answer.completion) answer.completion(std::move(answer.result));
            onLoop.endWork();
        }
        if (!*stillAlive) return;
        if (--delivering == 0 && timerDue()) fireTimer();
    }

    // The client goes: what is still under way is answered as cancelled, in one task, since
    // the client may be going in the middle of something the loop runs.
    void cancelEverything() {
        releaseFinished();
        for (auto& transfer : transfers) {
            curl_multi_remove_handle(multi, transfer->handle->easy());
            answer(*transfer, HttpError{HttpErrorCode::Cancelled, "the HTTP client was destroyed"});
        }
        transfers.clear();
        {
            std::lock_guard lock(mutex);
            taken.swap(submitted);
        }
        for (auto& transfer : taken) {
            answer(*transfer, HttpError{HttpErrorCode::Cancelled, "the HTTP client was destroyed"});
        }
        taken.clear();
        if (ready.empty()) return;
        inFlight.fetch_sub(static_cast<int>(ready.size()));
        loop.post([&loop = loop, answers = std::make_shared<Answers>(std::move(ready))] {
            for (Answer& answer : *answers) {
                if (answer.completion) answer.completion(std::move(answer.result));
                loop.endWork();
            }
        });
        ready.clear();
    }

    // The newest idle handle that last served a request of the same method, else the newest
    // (set up again for the request), else a new one.
    std::unique_ptr<detail::CurlHandle> takeHandle(const HttpRequest& request) {
        auto chosen = idleHandles.end();
        for (auto it = idleHandles.end(); it != idleHandles.begin();) {
            if ((*--it)->suits(request)) {
                chosen = it;
                break;
            }
        }
        if (chosen == idleHandles.end() && !idleHandles.empty()) chosen = std::prev(chosen);
        if (chosen == idleHandles.end()) {
            auto fresh = std::make_unique<detail::CurlHandle>();
            return fresh->valid() ? std::move(fresh) : nullptr;
        }
        std::unique_ptr<detail::CurlHandle> handle = std::move(*chosen);
        idleHandles.erase(chosen);
        return handle;
    }

    void returnHandle(std::unique_ptr<detail::CurlHandle> handle) {
        if (idleHandles.size() < kIdleHandlesKept) idleHandles.push_back(std::move(handle));
    }

    foundation::RunLoop& loop;
    CURLM* multi = nullptr;
    std::atomic<RequestId> nextId{1};
    std::atomic<int> inFlight{0};

    // The thread that runs the loop, known once it has prepared a wait; only it touches libcurl.
    std::atomic<std::thread::id> loopThread{};
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> submitted;  // guarded by mutex, from other threads

    // The loop's thread's own.
    std::vector<std::unique_ptr<Transfer>> taken;
    std::vector<std::unique_ptr<Transfer>> transfers;  // in flight
    std::vector<std::unique_ptr<Transfer>> finished;   // answered, handle not yet released
    Answers ready;
    std::vector<std::unique_ptr<detail::CurlHandle>> idleHandles;
    std::vector<pollfd> sockets;  // what libcurl wants watched
    int delivering = 0;           // completions are running: requests they send wait for them
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool timerSet = false;
    Steady::time_point timerAt{};
    std::atomic<double> timeoutLimit{0};
};

HttpClient::HttpClient(foundation::RunLoop& loop) : impl_(std::make_unique<Impl>(loop)) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Completion completion) {
    return impl_->send(std::move(request), std::move(completion));
}

HttpResult HttpClient::sendSync(const HttpRequest& original) {
    const HttpRequest request = impl_->limited(original);
    detail::ensureCurlReady();
    // Each thread keeps its own handle, and with it its connection.
    thread_local std::unique_ptr<detail::CurlHandle> handle;
    if (!handle || !handle->valid()) handle = std::make_unique<detail::CurlHandle>();
    if (!handle->valid()) return HttpError{HttpErrorCode::CannotConnect, "no easy handle"};
    if (auto error = handle->attach(request)) {
        detail::logFailure(request, *error);
        return std::move(*error);
    }
    HttpResult result = handle->finish(curl_easy_perform(handle->easy()));
    if (!result.ok()) detail::logFailure(request, result.error());
    return result;
}

int HttpClient::inFlight() const {
    return impl_->inFlight.load();
}

void HttpClient::setTimeoutLimit(double seconds) {
    impl_->timeoutLimit.store(seconds > 0 ? seconds : 0);
}

}  // namespace net
