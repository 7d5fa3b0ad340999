#include "net/HttpError.h"

namespace net {

const char* toString(HttpErrorCode code) {
    switch (code) {
        case HttpErrorCode::InvalidRequest:
            return "invalid request";
        case HttpErrorCode::Transport:
            return "transport";
        case HttpErrorCode::Timeout:
            return "timeout";
        case HttpErrorCode::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

std::string HttpError::describe() const {
    std::string text = toString(code);
    if (!message.empty()) text += ": " + message;
    return text;
}

}  // namespace net
