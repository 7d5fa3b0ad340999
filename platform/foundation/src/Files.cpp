#include "foundation/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "foundation/Log.h"

namespace foundation {

namespace {

Error fileError(const std::filesystem::path& file, const std::string& reason) {
    return Error{.file = file.string(), .line = 0, .reason = reason};
}

std::string systemReason(int error) {
    return std::strerror(error);
}

Error tooLarge(const std::string& name, size_t maxBytes) {
    return Error{.file = name,
                 .line = 0,
                 .reason = "is larger than its limit of " + Files::sizeText(maxBytes)};
}

constexpr size_t kChunk = 64 * 1024;

constexpr std::string_view kTemporaryMark = ".tmp-";

// The process that began a temporary file, from its name ("<file>.tmp-<pid>-<n>").
std::optional<pid_t> writerOf(std::string_view suffix) {
    pid_t pid = 0;
    auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (error != std::errc() || end == suffix.data() || pid <= 0) return std::nullopt;
    return pid;
}

bool isRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The temporary files this process is writing now, which no sweep may take away.
class WritesUnderWay {
public:
    static WritesUnderWay& shared() {
        static WritesUnderWay writes;
        return writes;
    }
    void begin(const std::filesystem::path& temporary) {
        std::lock_guard lock(mutex_);
        paths_.insert(temporary);
    }
    void end(const std::filesystem::path& temporary) {
        std::lock_guard lock(mutex_);
        paths_.erase(temporary);
    }
    bool contains(const std::filesystem::path& temporary) {
        std::lock_guard lock(mutex_);
        return paths_.count(temporary) != 0;
    }

private:
    std::mutex mutex_;
    std::set<std::filesystem::path> paths_;
};

// Registers a write's temporary file for as long as the write runs.
class WriteUnderWay {
public:
    explicit WriteUnderWay(std::filesystem::path temporary) : temporary_(std::move(temporary)) {
        WritesUnderWay::shared().begin(temporary_);
    }
    ~WriteUnderWay() { WritesUnderWay::shared().end(temporary_); }
    WriteUnderWay(const WriteUnderWay&) = delete;
    WriteUnderWay& operator=(const WriteUnderWay&) = delete;

private:
    std::filesystem::path temporary_;
};

// The file is in place once the rename is done; a folder that cannot be flushed only leaves its
// survival of a crash uncertain, which is logged rather than reported as a failed write. Some
// file systems cannot flush folders at all (EINVAL).
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
    if (fd >= 0) ::close(fd);
    if (error != 0 && error != EINVAL) {
        log("{}: the folder could not be flushed after a write: {}", folder, systemReason(error));
    }
}

}  // namespace

std::string Files::sizeText(size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Result<std::string> Files::read(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code))
        return fileError(file, "is a folder, not a file");
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fileError(file, "cannot be opened: " + systemReason(errno));
    std::string text;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // A file that says it is too large is refused unread; a stream (/dev/zero, a pipe) has
        // no size, so it is read up to one byte past the limit.
        if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
            ::close(fd);
            return tooLarge(file.string(), maxBytes);
        }
        text.reserve(static_cast<size_t>(status.st_size));
    }
    char chunk[kChunk];
    while (text.size() <= maxBytes) {
        size_t wanted = std::min(kChunk, maxBytes + 1 - text.size());
        ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return fileError(file, "cannot be read: " + systemReason(error));
        }
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (text.size() > maxBytes) return tooLarge(file.string(), maxBytes);
    return text;
}

Result<std::string> Files::read(std::istream& in, size_t maxBytes, const std::string& name) {
    std::string text;
    char chunk[kChunk];
    while (text.size() <= maxBytes && in) {
        size_t wanted = std::min(kChunk, maxBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(wanted));
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return Error{.file = name, .line = 0, .reason = "cannot be read"};
    if (text.size() > maxBytes) return tooLarge(name, maxBytes);
    return text;
}

size_t Files::removeUnfinishedWrites(const std::filesystem::path& file) {
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string name = file.filename().string();
    return removeUnfinishedWritesIn(folder, [&](std::string_view target) { return target == name; });
}

size_t Files::removeUnfinishedWritesIn(const std::filesystem::path& folder,
                                       const std::function<bool(std::string_view)>& belongs) {
    std::error_code code;
    size_t removed = 0;
    for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code)) {
        std::string name = entry->path().filename().string();
        size_t mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || !belongs(std::string_view(name).substr(0, mark))) continue;
        // Another process still running may be writing the same file right now, and so may
        // this one.
        auto writer = writerOf(std::string_view(name).substr(mark + kTemporaryMark.size()));
        if (writer && *writer != ::getpid() && isRunning(*writer)) continue;
        if (writer && *writer == ::getpid() && WritesUnderWay::shared().contains(entry->path()))
            continue;
        std::error_code removing;
        if (std::filesystem::remove(entry->path(), removing)) {
            ++removed;
            log("removed {}, left by a write that never finished", entry->path());
        }
    }
    return removed;
}

Result<void> Files::writeAtomically(const std::filesystem::path& file, std::string_view data) {
    static std::atomic<unsigned> counter{0};
    std::error_code code;
    auto folder = file.parent_path();
    if (!folder.empty()) {
        if (auto made = makePrivateFolders(folder); !made)
            return fileError(file, "cannot create its folder: " + made.error().reason);
    }
    auto temporary = file;
    temporary +=
        std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    WriteUnderWay underWay(temporary);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fileError(file, "cannot write a temporary file: " + systemReason(errno));
    const char* next = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            int error = errno;
            ::close(fd);
            std::filesystem::remove(temporary, code);
            return fileError(file, "cannot write: " + systemReason(error));
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave an
    // empty file where the old one was.
    int synced = ::fsync(fd) == 0 ? 0 : errno;
    int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        std::filesystem::remove(temporary, code);
        return fileError(file, "cannot write: " + systemReason(synced != 0 ? synced : closed));
    }
    std::filesystem::rename(temporary, file, code);
    if (code) {
        std::string reason = code.message();
        std::filesystem::remove(temporary, code);
        return fileError(file, "cannot replace: " + reason);
    }
    // The rename is in the folder, which must reach the disk too, or a crash could bring the
    // old file back (or none at all, for a first write).
    syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

Result<void> Files::makePrivateFolders(const std::filesystem::path& folder) {
    // From the first folder that exists down to `folder`.
    std::vector<std::filesystem::path> missing;
    struct stat status {};
    for (auto path = folder; !path.empty(); path = path.parent_path()) {
        if (::stat(path.c_str(), &status) == 0) break;
        if (errno != ENOENT) break;  // mkdir below names the fault
        missing.push_back(path);
        if (path == path.parent_path()) break;
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (::mkdir(path->c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // made meanwhile by another thread or process
            return fileError(*path, systemReason(errno));
        }
        // A umask may take more than the rights of others; the folder is 0700, no less.
        ::chmod(path->c_str(), 0700);
    }
    if (::stat(folder.c_str(), &status) != 0) return fileError(folder, systemReason(errno));
    if (!S_ISDIR(status.st_mode)) return fileError(folder, "is not a folder");
    return {};
}

bool Files::makeFolderPrivate(const std::filesystem::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != ::geteuid() || (status.st_mode & S_ISVTX) != 0) return false;
    if ((status.st_mode & 077) == 0) return false;
    if (::chmod(folder.c_str(), status.st_mode & 07700) != 0) {
        log("{}: others may still read it: {}", folder, systemReason(errno));
        return false;
    }
    log("{}: others' rights to it taken away", folder);
    return true;
}

}  // namespace foundation
