#include "RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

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

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The elements of a field's comma-separated list, trimmed, empty ones left out.
std::vector<std::string_view> listElements(std::string_view value) {
    std::vector<std::string_view> elements;
    for (;;) {
        std::size_t comma = value.find(',');
        std::string_view element = trimmed(value.substr(0, comma));
        if (!element.empty()) elements.push_back(element);
        if (comma == std::string_view::npos) return elements;
        value.remove_prefix(comma + 1);
    }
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

// A line ended by a lone LF or CR is a line of its own to some readers and part of the line to
// others, which then read other fields or chunks.
bool holdsLoneLineEnd(std::string_view line) {
    return line.find_first_of("\r\n") != std::string_view::npos;
}

// The size of a chunk's size line: hexadecimal digits, then nothing or an extension (";name",
// blanks allowed before it); none for anything else ("0x1a", "1a 2b") or too many digits.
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
    std::string_view rest = line.substr(digits);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() != ';') return std::nullopt;
    return value;
}

}  // namespace

RequestFraming::Verdict RequestFraming::look(std::string& bytes) {
    if (!decided_) {
        Verdict verdict = lookFurther(bytes);
        if (verdict.state == State::Incomplete) return verdict;
        decided_ = verdict;
    }
    return *decided_;
}

RequestFraming::Verdict RequestFraming::lookFurther(std::string& bytes) {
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

    // Every field that says where the body ends, so that no two of them can disagree: a proxy
    // in front that went by another one than we do would take what follows the body as part
    // of it, and we would answer that as a request of its own.
    std::vector<std::string_view> lengths;
    std::vector<std::string_view> encodings;
    std::string_view lines = bytes.substr(0, end);
    std::size_t at = lines.find(kLineEnd);
    std::string_view requestLine = lines.substr(0, at);
    if (holdsLoneLineEnd(requestLine)) return refusedHead(kBadRequest);
    while (at != std::string_view::npos) {
        std::size_t begin = at + kLineEnd.size();
        at = lines.find(kLineEnd, begin);
        std::string_view line = lines.substr(begin, at == std::string_view::npos ? at : at - begin);
        // A line folded onto the one before, a blank between a name and its colon, or a lone
        // line end, hides a field from one reader and not from another.
        if (holdsLoneLineEnd(line)) return refusedHead(kBadRequest);
        if (!line.empty() && isBlank(line.front())) return refusedHead(kBadRequest);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        if (!name.empty() && isBlank(name.back())) return refusedHead(kBadRequest);
        std::string_view value = trimmed(line.substr(colon + 1));
        if (sameName(name, "Content-Length")) lengths.push_back(value);
        if (sameName(name, "Transfer-Encoding")) encodings.push_back(value);
    }
    if (!encodings.empty()) {
        // HTTP/1.0 knows no chunks: a request saying so was framed by someone else's rules.
        bool http10 = requestLine.ends_with(" HTTP/1.0");
        if (!lengths.empty() || http10) return refusedHead(kBadRequest);
        for (std::string_view value : encodings) {
            for (std::string_view coding : listElements(value)) {
                if (!sameName(coding, "chunked")) return refusedHead(kNotImplemented);
            }
        }
        // Chunks once, said once, as the HTTP layer reads them (the first field's value alone).
        if (encodings.size() != 1 || !sameName(encodings.front(), "chunked")) {
            return refusedHead(kBadRequest);
        }
        chunked_ = true;
        nextChunk_ = headEnd_;
        return {};
    }
    for (std::string_view value : lengths) {
        std::vector<std::string_view> elements = listElements(value);
        if (elements.empty() || std::count(value.begin(), value.end(), ',') + 1 !=
                                    static_cast<std::ptrdiff_t>(elements.size())) {
            return refusedHead(kBadRequest);
        }
        for (std::string_view element : elements) {
            auto length = decimal(element);
            if (!length || (contentLength_ && *contentLength_ != *length)) {
                return refusedHead(kBadRequest);
            }
            contentLength_ = length;
        }
    }
    if (contentLength_) tooLong_ = *contentLength_ > limits_.maxBodyBytes;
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
        if (nextChunk_ - headEnd_ > 2 * limits_.maxBodyBytes) return refusedHead(kBadRequest);
        std::size_t lineEnd = bytes.find(kLineEnd, nextChunk_);
        std::size_t lineLength =
            (lineEnd == std::string_view::npos ? bytes.size() : lineEnd) - nextChunk_;
        if (lineLength > kMaxChunkLine) return refusedHead(kBadRequest);
        if (lineEnd == std::string_view::npos) return {};
        std::size_t lineAfter = lineEnd + kLineEnd.size();
        std::string_view line = bytes.substr(nextChunk_, lineLength);
        if (holdsLoneLineEnd(line)) return refusedHead(kBadRequest);
        if (lastChunk_) {
            // Trailer lines follow the last chunk, up to an empty one.
            nextChunk_ = lineAfter;
            if (lineLength == 0) return {State::Whole, lineAfter};
            continue;
        }
        auto size = chunkSize(line);
        if (!size || *size > limits_.maxBodyBytes - chunkBytes_) return refusedHead(kBadRequest);
        if (*size == 0) {
            lastChunk_ = true;
            nextChunk_ = lineAfter;
            continue;
        }
        std::size_t chunkEnd = lineAfter + *size + kLineEnd.size();
        if (bytes.size() < chunkEnd) return {};
        // A reader that went by anything but the line end after the data would find the next
        // chunk elsewhere, and its last chunk, and so the request's end.
        if (bytes.substr(chunkEnd - kLineEnd.size(), kLineEnd.size()) != kLineEnd) {
            return refusedHead(kBadRequest);
        }
        chunkBytes_ += *size;
        nextChunk_ = chunkEnd;
    }
}

}  // namespace gateway
