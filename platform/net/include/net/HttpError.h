#pragma once

#include <string>

#include "foundation/Result.h"

namespace net {

enum class HttpErrorCode {
    InvalidRequest,  // the request could not be built (bad method, URL or header); nothing sent
    CannotConnect,   // the server was not reached (name not resolved, connection refused); nothing
                     // sent
    Transport,       // the connection failed once made (reset, cut short, no answer at all): the
                     // request may have arrived
    Timeout,         // no complete answer within the request's time-out; it may have arrived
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
