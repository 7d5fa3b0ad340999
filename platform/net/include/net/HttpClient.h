#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/RunLoop.h"
#include "net/HttpRequest.h"
#include "net/HttpResult.h"

namespace net {

// The HTTP client.
//
// Guarantees:
// - The run loop's own thread drives all asynchronous transfers: the client is one of the loop's
//   sources, and the loop waits on the transfers' sockets together with its tasks and timers, so
//   a request and its answer cross no thread. A request sent on the loop's thread goes out at
//   once (sent from a completion, once the completions delivered with it have run); one sent
//   from another thread when the loop next looks. Answers are read while the loop waits (run,
//   settle, runUntil), not while a task runs. Any number of transfers may be in flight at once.
// - A request goes out once unless it is repeatable (HttpRequest::repeatable): nothing here
//   sends a request again, and one that is not repeatable takes a connection of its own, closed
//   after it, since libcurl sends a request again by itself (when the connection dies before
//   any byte of the answer) only on a connection it reused. Repeatable requests share the
//   connections kept alive to their host.
// - `send` may be called from any thread. Its completion runs exactly once, on the loop's thread
//   and never inside `send`: with the answer, with the failure, or with a "cancelled" failure
//   when the client is destroyed first. Callers never cancel requests.
// - Every request counts as work in flight on that run loop from `send` until its completion has
//   run, so settling the loop waits for the answer and its completion. The loop must outlive the
//   client, which is destroyed on the loop's thread (or while no thread runs the loop).
// - Any HTTP status is an answer, redirects included (they are not followed, so no request goes
//   out again to another address); judging it is the caller's business.
// - Only http and https are spoken. A request that cannot be sent as given (a header value
//   holding anything but visible ASCII and the blank, a method that is no token, another
//   scheme) fails with InvalidRequest, sending nothing.
// - This machine's loopback (127.0.0.0/8, ::1, localhost) is reached directly, whatever proxy
//   the environment names; other hosts follow libcurl's reading of the environment (http_proxy,
//   all_proxy, no_proxy...) at every request.
// - Requests time out after their `timeoutSeconds` (60 by default) of real time, whatever clock
//   the loop runs on.
// - Nothing is logged beyond the method, scheme, host and path of a request.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(HttpResult)>;

    explicit HttpClient(foundation::RunLoop& loop = foundation::RunLoop::main());
    ~HttpClient();  // answers every unfinished request with a "cancelled" failure
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process's client, answering on the main run loop (made on first use).
    static HttpClient& shared();

    // Starts the request and answers its id (ids start at 1 and are never reused).
    RequestId send(HttpRequest request, Completion completion);

    // Sends the request on the calling thread and waits for the result. For background threads
    // only: it would stall the run loop. Each thread keeps its own connection for reuse.
    HttpResult sendSync(const HttpRequest& request);

    // Requests sent whose completion has not run yet.
    int inFlight() const;

    // A test aid: every request sent from now on gives up after at most `seconds` (0, the
    // default: each request's own time-out holds), so that runs against a gateway told never
    // to answer need not wait out the usual 60 s.
    void setTimeoutLimit(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
