#pragma once

#include <curl/curl.h>

#include <optional>

#include "net/HttpRequest.h"
#include "net/HttpResult.h"

namespace net::detail {

// Makes libcurl's process-wide set-up once, safe under concurrent first calls.
void ensureCurlReady();

// One log line for a request that got no answer: method, scheme, host and path only.
void logFailure(const HttpRequest& request, const HttpError& error);

// One request on one easy handle: sets the handle's options from the request, gathers the
// answer, and turns libcurl's outcome into a result. The asynchronous client and the synchronous
// path share it, so both send exactly the same thing.
class CurlTransfer {
public:
    explicit CurlTransfer(HttpRequest request) : request_(std::move(request)) {}
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // `easy` must be fresh or reset. A request that cannot be sent safely is refused here and
    // nothing goes out.
    std::optional<HttpError> attach(CURL* easy);
    HttpResult finish(CURLcode code);

    const HttpRequest& request() const { return request_; }

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    HttpResponse response_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool tooLarge_ = false;  // the body passed the request's limit
};

}  // namespace net::detail
