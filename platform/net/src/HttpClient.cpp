#include "net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "CurlTransfer.h"

namespace net {

namespace {

using Steady = std::chrono::steady_clock;

// Idle easy handles kept for reuse; more than this are freed.
constexpr size_t kIdleHandlesKept = 64;
// The I/O thread sleeps at most this long when nothing wakes it (libcurl's own timers shorten it).
constexpr int kLongestPollMillis = 1000;

// How long the I/O thread keeps looking after activity before it sleeps: longer than waking a
// sleeping thread takes on a busy or virtual machine (measured up to a few hundred microseconds),
// short enough that a slow link costs at most this much processor time per request and answer.
constexpr std::chrono::microseconds kSpinTime{500};

// One thread's own handle for synchronous requests, so that its connection is reused.
struct ThreadHandle {
    CURL* easy = nullptr;
    ~ThreadHandle() {
        if (easy) curl_easy_cleanup(easy);
    }
};

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        Transfer(HttpRequest request, Completion completion)
            : curl(std::move(request)), completion(std::move(completion)) {}
        detail::CurlTransfer curl;
        Completion completion;
    };

    struct Answer {
        Completion completion;
        HttpResult result;
    };
    using Answers = std::vector<Answer>;

    explicit Impl(foundation::RunLoop& loop) : loop(loop) {
        detail::ensureCurlReady();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wakePending.store(true);
        curl_multi_wakeup(multi);
        thread.join();
        for (CURL* easy : idleHandles) curl_easy_cleanup(easy);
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
        auto transfer = std::make_unique<Transfer>(std::move(request), std::move(completion));
        {
            std::lock_guard lock(mutex);
            if (!stopping) submitted.push_back(std::move(transfer));
        }
        if (transfer) {
            Answers answers;
            answers.push_back(
                {std::move(transfer->completion),
                 HttpError{HttpErrorCode::Cancelled, "the HTTP client is shut down"}});
            deliver(std::move(answers));
            return id;
        }
        // Only a sleeping I/O thread needs the system call; one wake-up serves every request sent
        // before it looks. Paired with the check in waitForActivity().
        wakePending.store(true);
        if (ioSleeping.exchange(false)) curl_multi_wakeup(multi);
        return id;
    }

    // Posts the completions as one task. Their requests stay counted as work on the loop until
    // that task has run them, so a settling loop never sees a moment with neither the work nor
    // the task, and wakes for the task alone.
    void deliver(Answers answers) {
        if (answers.empty()) return;
        inFlight.fetch_sub(static_cast<int>(answers.size()));
        loop.post([&loop = loop, answers = std::make_shared<Answers>(std::move(answers))] {
            for (Answer& answer : *answers) {
                if (answer.completion) answer.completion(std::move(answer.result));
            }
            for (size_t i = 0; i < answers->size(); ++i) loop.endWork();
        });
    }

    void answer(Transfer& transfer, HttpResult result) {
        // A cancellation only happens while the client is torn down, possibly at exit when the
        // log may be gone already; it is not a failure of the request worth a line.
        if (!result.ok() && result.error().code != HttpErrorCode::Cancelled) {
            detail::logFailure(transfer.curl.request(), result.error());
        }
        ready.push_back({std::move(transfer.completion), std::move(result)});
    }

    void run() {
        auto spinUntil = Steady::now();
        for (;;) {
            bool active = false;
            if (wakePending.exchange(false)) {
                {
                    std::lock_guard lock(mutex);
                    if (stopping) break;
                    taken.swap(submitted);
                }
                active = !taken.empty();
                for (auto& transfer : taken) start(std::move(transfer));
                taken.clear();
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            collectFinished();
            active = active || !ready.empty();
            deliver(std::move(ready));
            ready.clear();
            if (active) spinUntil = Steady::now() + kSpinTime;
            waitForActivity(transfers.size() <= 1 && Steady::now() < spinUntil);
        }
        cancelEverything();
    }

    // Waking a sleeping thread can cost more than a whole request on a fast link, and each
    // request needs two such wake-ups more than a caller driving libcurl itself (to the I/O
    // thread and back to the run loop). So right after activity, when an answer or the caller's
    // next request is likely close, the thread keeps looking for a short while before it sleeps.
    // With several transfers in flight their own events keep it busy; looking without sleeping
    // would only take processor time from the other side of the connections.
    void waitForActivity(bool spinning) {
        if (spinning) {
            curl_multi_poll(multi, nullptr, 0, 0, nullptr);
            std::this_thread::yield();
            return;
        }
        ioSleeping.store(true);
        if (wakePending.load()) {
            ioSleeping.store(false);
            return;
        }
        curl_multi_poll(multi, nullptr, 0, kLongestPollMillis, nullptr);
        ioSleeping.store(false);
    }

    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = takeHandle();
        if (!easy) {
            answer(*transfer, HttpError{HttpErrorCode::Transport, "no easy handle"});
            return;
        }
        if (auto error = transfer->curl.attach(easy)) {
            returnHandle(easy);
            answer(*transfer, std::move(*error));
            return;
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            returnHandle(easy);
            answer(*transfer, HttpError{HttpErrorCode::Transport, "the transfer could not start"});
            return;
        }
        transfers.emplace(easy, std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto found = transfers.find(easy);
            if (found == transfers.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            transfers.erase(found);
            curl_multi_remove_handle(multi, easy);
            HttpResult result = transfer->curl.finish(code);
            returnHandle(easy);
            answer(*transfer, std::move(result));
        }
    }

    void cancelEverything() {
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            returnHandle(easy);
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
        deliver(std::move(ready));
        ready.clear();
    }

    CURL* takeHandle() {
        if (idleHandles.empty()) return curl_easy_init();
        CURL* easy = idleHandles.back();
        idleHandles.pop_back();
        return easy;
    }

    // Reset keeps the handle's connections alive for the next request.
    void returnHandle(CURL* easy) {
        curl_easy_reset(easy);
        if (idleHandles.size() < kIdleHandlesKept) {
            idleHandles.push_back(easy);
        } else {
            curl_easy_cleanup(easy);
        }
    }

    foundation::RunLoop& loop;
    CURLM* multi = nullptr;
    std::atomic<RequestId> nextId{1};
    std::atomic<int> inFlight{0};
    std::atomic<bool> wakePending{false};  // requests submitted (or stopping) since last look
    std::atomic<bool> ioSleeping{false};   // the I/O thread is (about to be) blocked in poll

    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> submitted;  // guarded by mutex
    bool stopping = false;                             // guarded by mutex

    // The I/O thread's own.
    std::vector<std::unique_ptr<Transfer>> taken;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;  // in flight
    Answers ready;
    std::vector<CURL*> idleHandles;

    std::thread thread;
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
    thread_local ThreadHandle handle;
    if (!handle.easy) handle.easy = curl_easy_init();
    if (!handle.easy) return HttpError{HttpErrorCode::Transport, "no easy handle"};
    curl_easy_reset(handle.easy);
    detail::CurlTransfer transfer(request);
    if (auto error = transfer.attach(handle.easy)) {
        detail::logFailure(request, *error);
        return std::move(*error);
    }
    CURLcode code = curl_easy_perform(handle.easy);
    HttpResult result = transfer.finish(code);
    curl_easy_reset(handle.easy);  // drops the pointers into `transfer`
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
