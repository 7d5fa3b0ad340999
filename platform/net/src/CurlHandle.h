#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

#include "net/HttpRequest.h"
#include "net/HttpResult.h"

namespace net::detail {

// Makes libcurl's process-wide set-up once, safe under concurrent first calls.
void ensureCurlReady();

// One log line for a request that got no answer: method, scheme, host and path only.
void logFailure(const HttpRequest& request, const HttpError& error);

// One libcurl easy handle, kept from request to request, and what a transfer on it receives.
// A request sets only the options that differ from the request before: the same method keeps
// the handle as it was, the same headers keep their list, so a request on a connection kept
// alive costs little more than libcurl's own work. Another method resets the handle. The
// asynchronous client and the synchronous path share it, so both send exactly the same thing.
//
// A request that is not repeatable goes out on a new connection that closes after it: libcurl
// sends a request again by itself only on a connection it reused. A loopback address is reached
// directly whatever proxy the environment names; other hosts are left to libcurl's reading of
// the environment (http_proxy, all_proxy, no_proxy...).
class CurlHandle {
public:
    CurlHandle();  // without a handle when libcurl has no memory for one: see valid()
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    bool valid() const { return easy_ != nullptr; }
    CURL* easy() const { return easy_; }
    // Whether the request needs no reset of the handle: the method and body-or-none of the last.
    bool suits(const HttpRequest& request) const;

    // Sets the handle up for the request, which must stay alive until the transfer ends (its
    // body is sent from it). A request that cannot be sent safely is refused here and nothing
    // goes out.
    std::optional<HttpError> attach(const HttpRequest& request);
    // The transfer's answer or failure, once libcurl has ended it.
    HttpResult finish(CURLcode code);

private:
    void reset(const HttpRequest& request);
    std::optional<HttpError> setHeaders(const HttpRequest& request);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    CURL* easy_ = nullptr;
    bool configured_ = false;  // set up for a request's method, by reset()
    std::string method_;
    bool hasBody_ = false;

    // Options kept from the request before, so that the same values are not set again.
    HttpHeaders headersSent_;
    bool expectSuppressed_ = false;
    curl_slist* headerList_ = nullptr;
    std::string url_;  // the text parsedUrl_ was read from
    CURLU* parsedUrl_ = nullptr;
    long timeoutMillis_ = -1;
    curl_off_t maxFileSize_ = -1;
    bool ownConnection_ = false;  // a new connection for the request, closed after it
    bool direct_ = false;         // no proxy, whatever the environment says

    // The transfer under way.
    size_t maxResponseBytes_ = 0;
    HttpResponse response_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool tooLarge_ = false;  // the body passed the request's limit
};

}  // namespace net::detail
