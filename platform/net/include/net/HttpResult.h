#pragma once

#include <variant>

#include "net/HttpError.h"
#include "net/HttpResponse.h"

namespace net {

// Either an HTTP answer (of any status) or the reason there was none. Shaped like
// foundation::Result, with an error that tells timeouts and transport failures apart.
class HttpResult {
public:
    HttpResult(HttpResponse response) : state_(std::in_place_index<0>, std::move(response)) {}
    HttpResult(HttpError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    HttpResponse& value() & { return std::get<0>(state_); }
    const HttpResponse& value() const& { return std::get<0>(state_); }
    HttpResponse&& value() && { return std::get<0>(std::move(state_)); }
    HttpResponse* operator->() { return &value(); }
    const HttpResponse* operator->() const { return &value(); }

    // Only when !ok().
    const HttpError& error() const { return std::get<1>(state_); }

private:
    std::variant<HttpResponse, HttpError> state_;
};

}  // namespace net
