#pragma once

#include <string>

#include "foundation/Result.h"

namespace net {

enum class HttpErrorCode {
    InvalidRequest,  // the request could not be built (bad method, URL or header); nothing sent
    Transport,       // no answer: connection refused, name not resolved, connection dropped, ...
    Timeout,         // no complete answer within the request's time-out
    TooLarge,        // an answer body longer than the request's maxResponseBytes
    Cancelled,       // the client was destroyed while the request was in flight
};

const char* toString(HttpErrorCode code);

// Why a request got no HTTP answer. The message never holds the request's query or headers.
struct HttpError {
    HttpErrorCode code = HttpErrorCode::Transport;
    std::string message{};

    std::string describe() const;  // "timeout: <message>"
    // As the platform's other errors: the description for the log, and the kind of failure
    // that the toolkit words for a member.
    foundation::Error toError() const;
};

}  // namespace net
