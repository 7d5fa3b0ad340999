#include "CurlTransfer.h"

#include <strings.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "net/ContentType.h"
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

// A line break in a value would end the header and let the rest of the value pose as headers
// (or as a second request) of its own.
bool isSafeHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

HttpError invalid(std::string message) {
    return {HttpErrorCode::InvalidRequest, std::move(message)};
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

CurlTransfer::~CurlTransfer() {
    if (headerList_) curl_slist_free_all(headerList_);
}

std::optional<HttpError> CurlTransfer::attach(CURL* easy) {
    easy_ = easy;
    const std::string& method = request_.method;
    if (!isToken(method)) return invalid("the method is not a valid token");
    bool hasExpect = false;
    for (const auto& [name, value] : request_.headers) {
        if (!isToken(name)) return invalid("a header name is not a valid token");
        if (!isSafeHeaderValue(value)) return invalid("a header value holds a line break");
        hasExpect = hasExpect || sameName(name, "Expect");
        // "Name;" is libcurl's way to send a header with an empty value ("Name:" would drop it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(headerList_, line.c_str());
        if (!grown) return invalid("out of memory");
        headerList_ = grown;
    }
    // A body is sent at once; waiting for "100 Continue" only adds a round trip.
    if (!hasExpect) {
        curl_slist* grown = curl_slist_append(headerList_, "Expect:");
        if (!grown) return invalid("out of memory");
        headerList_ = grown;
    }

    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    if (curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str()) != CURLE_OK) {
        return invalid("the URL could not be set");
    }
    // Only the web: a URL taken from an answer must not read local files or reach other services.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    if (request_.timeoutSeconds > 0) {
        // Capped at a year, so that the conversion cannot overflow.
        double seconds = std::min(request_.timeoutSeconds, 365.0 * 24 * 3600);
        long millis = static_cast<long>(seconds * 1000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis > 0 ? millis : 1L);
    }
    // An announced length over the limit is refused before the body comes; an unannounced
    // one is stopped by onBody once the limit is passed.
    constexpr auto kLargest =
        static_cast<unsigned long long>(std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(
        easy, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<unsigned long long>(request_.maxResponseBytes, kLargest)));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);

    if (method == "GET" && request_.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method == "POST" || !request_.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
        }
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return std::nullopt;
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    if (bytes > transfer->request_.maxResponseBytes - transfer->response_.body.size()) {
        // Answering fewer bytes than given makes libcurl stop with a write error.
        transfer->tooLarge_ = true;
        return 0;
    }
    transfer->response_.body.append(data, bytes);
    return bytes;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    std::string_view line(data, size * count);
    HttpHeaders& headers = transfer->response_.headers;
    if (line.starts_with("HTTP/")) {
        // A new status line: what came before belonged to an interim answer.
        headers.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!headers.empty()) {
            std::string_view more = trim(line);
            if (!more.empty()) headers.back().second.append(" ").append(more);
        }
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(std::string(trim(line.substr(0, colon))),
                             std::string(trim(line.substr(colon + 1))));
    }
    return size * count;
}

HttpResult CurlTransfer::finish(CURLcode code) {
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        return HttpError{HttpErrorCode::TooLarge,
                         "the answer is longer than " +
                             foundation::Files::sizeText(request_.maxResponseBytes) +
                             ", the request's limit"};
    }
    if (code != CURLE_OK) {
        HttpError error;
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                error.code = HttpErrorCode::Timeout;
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
    if (auto value = response_.header("Content-Type")) {
        ContentType type = ContentType::parse(*value);
        response_.contentType = std::move(type.mediaType);
        response_.charset = std::move(type.charset);
    }
    return std::move(response_);
}

}  // namespace net::detail
