/*
 * Turns an HTTP error code into short text and into the foundation's general error. describe puts
 * the code's name first and adds the message after a colon. toError maps each code to an error
 * kind, leaves invalid requests and cancellations as Other, and carries the described text as its
 * reason, with no file or line.
 */
#include "net/HttpError.h"

namespace net {

const char* toString(HttpErrorCode code) {
    switch (code) {
        case HttpErrorCode::InvalidRequest:
            return "invalid request";
        case HttpErrorCode::CannotConnect:
            return "cannot connect";
        case HttpErrorCode::Transport:
            return "transport";
        case HttpErrorCode::Timeout:
            return "timeout";
        case HttpErrorCode::TooLarge:
            return "too large";
        case HttpErrorCode::Cancelled:
            return "cancelled";
    }
    // Reached only for a value outside the listed codes, such as one cast from an out-of-range
    // integer.
    return "unknown";
}

std::string HttpError::describe() const {
    std::string text = toString(code);
    // A Timeout with the message "after 30 s" reads "timeout: after 30 s"; an empty message leaves
    // "timeout".
    if (!message.empty()) text += ": " + message;
    return text;
}

foundation::Error HttpError::toError() const {
    foundation::ErrorKind kind = foundation::ErrorKind::Other;
    switch (code) {
        case HttpErrorCode::CannotConnect:
            kind = foundation::ErrorKind::CannotConnect;
            break;
        case HttpErrorCode::Transport:
            kind = foundation::ErrorKind::ConnectionLost;
            break;
        case HttpErrorCode::Timeout:
            kind = foundation::ErrorKind::TimedOut;
            break;
        case HttpErrorCode::TooLarge:
            kind = foundation::ErrorKind::UnreadableAnswer;
            break;
        case HttpErrorCode::InvalidRequest:
        case HttpErrorCode::Cancelled:
            break;
    }
    return foundation::Error{.file = {}, .line = 0, .reason = describe(), .kind = kind};
}

}  // namespace net
