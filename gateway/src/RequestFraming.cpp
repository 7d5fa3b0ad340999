#include "RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace gateway {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A chunk's size line ("1a2b;extension") longer than this is no size line.
constexpr std::size_t kMaxChunkLine = 1024;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Digits only; none for anything else or a number past any size.
std::optional<std::size_t> decimal(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// The leading hexadecimal digits of a chunk's size line; none when there are none or too many.
std::optional<std::size_t> chunkSize(std::string_view line) {
    std::size_t value = 0;
    std::size_t digits = 0;
    for (char c : line) {
        int digit = std::isxdigit(static_cast<unsigned char>(c))
                        ? (std::isdigit(static_cast<unsigned char>(c))
                               ? c - '0'
                               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                        : -1;
        if (digit < 0) break;
        if (++digits > 15) return std::nullopt;
        value = value * 16 + static_cast<std::size_t>(digit);
    }
    if (digits == 0) return std::nullopt;
    return value;
}

}  // namespace

RequestFraming::Verdict RequestFraming::look(std::string& bytes) {
    if (headEnd_ == 0) {
        Verdict head = lookAtHead(bytes);
        if (head.state != State::Incomplete || headEnd_ == 0) return head;
    }
    if (tooLong_) return letBodyPass(bytes);
    if (chunked_) return lookAtChunks(bytes);
    std::size_t length = headEnd_ + contentLength_.value_or(0);
    if (bytes.size() >= length) return {State::Whole, length};
    return {};
}

RequestFraming::Verdict RequestFraming::lookAtHead(std::string_view bytes) {
    std::size_t from = scanned_ >= kHeadEnd.size() ? scanned_ - (kHeadEnd.size() - 1) : 0;
    std::size_t end = bytes.find(kHeadEnd, from);
    if (end == std::string_view::npos || end + kHeadEnd.size() > limits_.maxHeadBytes) {
        scanned_ = bytes.size();
        if (bytes.size() < limits_.maxHeadBytes) return {};
        return {State::Refused, limits_.maxHeadBytes};
    }
    headEnd_ = end + kHeadEnd.size();

    std::optional<std::string_view> length;
    std::optional<std::string_view> encoding;
    std::string_view lines = bytes.substr(0, end);
    std::size_t at = lines.find(kLineEnd);  // past the request line
    while (at != std::string_view::npos) {
        std::size_t begin = at + kLineEnd.size();
        at = lines.find(kLineEnd, begin);
        std::string_view line = lines.substr(begin, at == std::string_view::npos ? at : at - begin);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        std::string_view value = trimmed(line.substr(colon + 1));
        if (!length && sameName(name, "Content-Length")) length = value;
        if (!encoding && sameName(name, "Transfer-Encoding")) encoding = value;
    }
    if (encoding && sameName(*encoding, "chunked")) {
        chunked_ = true;
        nextChunk_ = headEnd_;
        return {};
    }
    if (length) {
        contentLength_ = decimal(*length);
        if (!contentLength_) return refusedHead();
        tooLong_ = *contentLength_ > limits_.maxBodyBytes;
    }
    return {};
}

RequestFraming::Verdict RequestFraming::letBodyPass(std::string& bytes) {
    passed_ += bytes.size() - headEnd_;
    bytes.resize(headEnd_);
    if (passed_ < *contentLength_) return {};
    return refusedHead();
}

RequestFraming::Verdict RequestFraming::lookAtChunks(std::string_view bytes) {
    for (;;) {
        // Sizes, extensions and trailers are framing, not body, but take room all the same.
        if (nextChunk_ - headEnd_ > 2 * limits_.maxBodyBytes) return refusedHead();
        std::size_t lineEnd = bytes.find(kLineEnd, nextChunk_);
        std::size_t lineLength = (lineEnd == std::string_view::npos ? bytes.size() : lineEnd) -
                                 nextChunk_;
        if (lineLength > kMaxChunkLine) return refusedHead();
        if (lineEnd == std::string_view::npos) return {};
        std::size_t lineAfter = lineEnd + kLineEnd.size();
        if (lastChunk_) {
            // Trailer lines follow the last chunk, up to an empty one.
            nextChunk_ = lineAfter;
            if (lineLength == 0) return {State::Whole, lineAfter};
            continue;
        }
        auto size = chunkSize(bytes.substr(nextChunk_, lineLength));
        if (!size || *size > limits_.maxBodyBytes - chunkBytes_) return refusedHead();
        if (*size == 0) {
            lastChunk_ = true;
            nextChunk_ = lineAfter;
            continue;
        }
        std::size_t chunkEnd = lineAfter + *size + kLineEnd.size();
        if (bytes.size() < chunkEnd) return {};
        chunkBytes_ += *size;
        nextChunk_ = chunkEnd;
    }
}

}  // namespace gateway
