/*
 * Reads a whole file into a string under a byte limit, and words byte counts for the refusal
 * message. readWholeFile refuses a folder and then opens the file through a small owner that
 * closes the descriptor on every return. For a regular file it refuses a reported size above the
 * limit before reading anything. It then reads in fixed chunks until end of file or until it has
 * one byte past the limit, so a stream with no size is cut off as well.
 */
#include "FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gateway {

namespace {

// Each read call asks for at most this many bytes, reusing one buffer of this size.
constexpr std::size_t kChunk = 64 * 1024;

// Closes the file however the read ends.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

// Picks the largest unit that divides the count exactly: 3145728 gives "3 MiB", 2048 gives "2
// KiB", 1536 gives "1536 bytes", 1 gives "1 byte" and 0 gives "0 bytes".
std::string byteCountText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = 1024 * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Expected<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    auto failure = [&](const std::string& why) {
        return Expected<std::string>::failure(file.string() + ": " + why);
    };
    auto tooLarge = [&] {
        return failure("is larger than its limit of " + byteCountText(maxBytes));
    };
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) return failure("is a folder, not a file");
    OpenFile in(file);
    if (in.fd() < 0) return failure(std::string("cannot be read: ") + std::strerror(errno));
    std::string text;
    struct stat status {};
    if (::fstat(in.fd(), &status) == 0 && S_ISREG(status.st_mode)) {
        // A file that says it is too large is refused unread; a stream has no size, so it is
        // read up to one byte past the limit.
        if (static_cast<unsigned long long>(status.st_size) > maxBytes) return tooLarge();
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    std::string chunk(kChunk, '\0');
    // Each read is capped so the total never passes maxBytes + 1. With maxBytes 100 and nothing
    // read yet, wanted is 101, and a 101st byte ends the loop.
    while (text.size() <= maxBytes) {
        std::size_t wanted = std::min(kChunk, maxBytes + 1 - text.size());
        ssize_t got = ::read(in.fd(), chunk.data(), wanted);
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) break;
        text.append(chunk, 0, static_cast<std::size_t>(got));
    }
    // Holding the extra byte is the proof that the source is larger than its limit.
    if (text.size() > maxBytes) return tooLarge();
    return text;
}

}  // namespace gateway
