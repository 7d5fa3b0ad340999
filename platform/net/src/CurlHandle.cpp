#include "CurlHandle.h"

#include <strings.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "net/ContentType.h"
#include "net/Loopback.h"
#include "net/UrlForLog.h"

namespace net::detail {

namespace {

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!isTokenChar(c)) return false;
    }
    return true;
}

// Visible ASCII and the blank only. A line break in a value would end the header and let the
// rest of the value pose as headers (or as a second request) of its own; other control
// characters (TAB among them, which HTTP would allow) and bytes past ASCII (which HTTP reads as
// opaque, and servers and proxies each their own way) have no place in the values sent here,
// which come from answers (a token).
bool isSafeHeaderValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// libcurl asks for "100 Continue" only for bodies of a kilobyte or more (a megabyte in newer
// versions).
constexpr size_t kExpectThreshold = 1024;
// Answers' headers rarely take more; one allocation then holds them all.
constexpr size_t kHeaderBytesReserved = 512;

HttpError invalid(std::string message) {
    return {HttpErrorCode::InvalidRequest, std::move(message)};
}

// A plain GET and a HEAD send no body; a POST always does, another method when it has one.
bool sendsBody(const std::string& method, bool hasBody) {
    if (method == "HEAD" || (method == "GET" && !hasBody)) return false;
    return method == "POST" || hasBody;
}

// Whether the URL's host is this machine's loopback, which no proxy stands before.
bool namesLoopback(CURLU* url) {
    char* host = nullptr;
    if (curl_url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return false;
    bool loopback = isLoopbackHost(host);
    curl_free(host);
    return loopback;
}

// As libcurl reads a URL given as text, so that a URL read here fails or succeeds alike.
constexpr unsigned kUrlFlags = CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME;

long timeoutMillisOf(const HttpRequest& request) {
    if (request.timeoutSeconds <= 0) return 0;  // none
    // Capped at a year, so that the conversion cannot overflow.
    double seconds = std::min(request.timeoutSeconds, 365.0 * 24 * 3600);
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

}  // namespace

void ensureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {
// libcurl's global set-up is not thread-safe: do it while the program loads, on the main
// thread, before any background queue can make the first request.
const bool curlReadyAtLoad = (ensureCurlReady(), true);
}  // namespace

void logFailure(const HttpRequest& request, const HttpError& error) {
    std::string line = foundation::format("HTTP {} {} failed: {}", request.method,
                                          urlForLog(request.url), error.describe());
    // Whatever the caller put in the method or URL stays on this one line.
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    foundation::Log::write(std::move(line));
}

CurlHandle::CurlHandle() : easy_(curl_easy_init()) {}

CurlHandle::~CurlHandle() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headerList_) curl_slist_free_all(headerList_);
    if (parsedUrl_) curl_url_cleanup(parsedUrl_);
}

bool CurlHandle::suits(const HttpRequest& request) const {
    return configured_ && method_ == request.method && hasBody_ != request.body.empty();
}

// Everything that stays the same while the method does; the connections stay in the pool.
void CurlHandle::reset(const HttpRequest& request) {
    if (configured_) curl_easy_reset(easy_);
    configured_ = true;
    method_ = request.method;
    hasBody_ = !request.body.empty();
    headersSent_.clear();
    if (headerList_) {
        curl_slist_free_all(headerList_);
        headerList_ = nullptr;
    }
    url_.clear();
    if (parsedUrl_) {
        curl_url_cleanup(parsedUrl_);
        parsedUrl_ = nullptr;
    }
    timeoutMillis_ = -1;
    maxFileSize_ = -1;
    ownConnection_ = false;
    direct_ = false;

    // Only the web: a URL taken from an answer must not read local files or reach other services.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlHandle::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlHandle::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);

    const std::string& method = request.method;
    if (method == "GET" && !hasBody_) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (method != "POST") {
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
}

std::optional<HttpError> CurlHandle::setHeaders(const HttpRequest& request) {
    // A body is sent at once; waiting for "100 Continue" only adds a round trip.
    bool suppressExpect = request.body.size() >= kExpectThreshold;
    if (headerList_ && headersSent_ == request.headers && expectSuppressed_ == suppressExpect) {
        return std::nullopt;
    }
    curl_slist* list = nullptr;
    auto fail = [&list](std::string message) {
        if (list) curl_slist_free_all(list);
        return invalid(std::move(message));
    };
    bool hasExpect = false;
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name)) return fail("a header name is not a valid token");
        // Named, never quoted: the value may be a secret.
        if (!isSafeHeaderValue(value))
            return fail("the value of the header \"" + name +
                        "\" holds a byte that is not visible ASCII");
        hasExpect = hasExpect || sameName(name, "Expect");
        // "Name;" is libcurl's way to send a header with an empty value ("Name:" would drop it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) return fail("out of memory");
        list = grown;
    }
    if (suppressExpect && !hasExpect) {
        curl_slist* grown = curl_slist_append(list, "Expect:");
        if (!grown) return fail("out of memory");
        list = grown;
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, list);
    if (headerList_) curl_slist_free_all(headerList_);
    headerList_ = list;
    headersSent_ = request.headers;
    expectSuppressed_ = suppressExpect;
    return std::nullopt;
}

std::optional<HttpError> CurlHandle::attach(const HttpRequest& request) {
    if (!isToken(request.method)) return invalid("the method is not a valid token");
    if (!suits(request)) reset(request);
    if (auto error = setHeaders(request)) return error;
    if (request.url != url_) {
        // Read once and kept while the address stays the same: libcurl would read the text
        // again at every request.
        CURLU* parsed = curl_url();
        if (!parsed ||
            curl_url_set(parsed, CURLUPART_URL, request.url.c_str(), kUrlFlags) != CURLUE_OK) {
            if (parsed) curl_url_cleanup(parsed);
            return invalid("the URL could not be read");
        }
        curl_easy_setopt(easy_, CURLOPT_CURLU, parsed);
        if (parsedUrl_) curl_url_cleanup(parsedUrl_);
        parsedUrl_ = parsed;
        url_ = request.url;
        // An empty proxy (and no-proxy list) is libcurl's way to go direct without reading the
        // environment; none at all, its own reading of it.
        if (bool direct = namesLoopback(parsed); direct != direct_) {
            curl_easy_setopt(easy_, CURLOPT_PROXY, direct ? "" : nullptr);
            curl_easy_setopt(easy_, CURLOPT_NOPROXY, direct ? "" : nullptr);
            direct_ = direct;
        }
    }
    // libcurl sends a request again, on a new connection, when the connection it reused dies
    // before any byte of the answer: one made for the request is never reused, so never that.
    if (bool own = !request.repeatable; own != ownConnection_) {
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, own ? 1L : 0L);
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, own ? 1L : 0L);
        ownConnection_ = own;
    }
    if (long millis = timeoutMillisOf(request); millis != timeoutMillis_) {
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, millis);
        timeoutMillis_ = millis;
    }
    // An announced length over the limit is refused before the body comes; an unannounced
    // one is stopped by onBody once the limit is passed.
    constexpr auto kLargest =
        static_cast<unsigned long long>(std::numeric_limits<curl_off_t>::max());
    auto maxFileSize =
        static_cast<curl_off_t>(std::min<unsigned long long>(request.maxResponseBytes, kLargest));
    if (maxFileSize != maxFileSize_) {
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, maxFileSize);
        maxFileSize_ = maxFileSize;
    }
    if (sendsBody(request.method, hasBody_)) {
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request.body.data());
    }

    maxResponseBytes_ = request.maxResponseBytes;
    response_ = HttpResponse{};
    errorBuffer_[0] = '\0';
    tooLarge_ = false;
    return std::nullopt;
}

size_t CurlHandle::onBody(char* data, size_t size, size_t count, void* self) {
    auto* handle = static_cast<CurlHandle*>(self);
    size_t bytes = size * count;
    if (bytes > handle->maxResponseBytes_ - handle->response_.body.size()) {
        // Answering fewer bytes than given makes libcurl stop with a write error.
        handle->tooLarge_ = true;
        return 0;
    }
    handle->response_.body.append(data, bytes);
    return bytes;
}

size_t CurlHandle::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* handle = static_cast<CurlHandle*>(self);
    std::string_view line(data, size * count);
    std::string& lines = handle->response_.headerLines;
    if (line.starts_with("HTTP/")) {
        // A new status line: what came before belonged to an interim answer.
        lines.clear();
    } else {
        if (lines.empty()) lines.reserve(kHeaderBytesReserved);
        lines.append(line);
    }
    return size * count;
}

HttpResult CurlHandle::finish(CURLcode code) {
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        return HttpError{HttpErrorCode::TooLarge,
                         "the answer is longer than " +
                             foundation::Files::sizeText(maxResponseBytes_) +
                             ", the request's limit"};
    }
    if (code != CURLE_OK) {
        HttpError error;
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                error.code = HttpErrorCode::Timeout;
                break;
            // No connection was made, so nothing of the request left.
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
                error.code = HttpErrorCode::CannotConnect;
                break;
            case CURLE_URL_MALFORMAT:
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_BAD_FUNCTION_ARGUMENT:
                error.code = HttpErrorCode::InvalidRequest;
                break;
            default:
                error.code = HttpErrorCode::Transport;
                break;
        }
        error.message = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
        return error;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = status;
    // libcurl keeps the final answer's Content-Type value.
    const char* contentType = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) {
        ContentType type = ContentType::parse(contentType);
        response_.contentType = std::move(type.mediaType);
        response_.charset = std::move(type.charset);
    }
    return std::move(response_);
}

}  // namespace net::detail
