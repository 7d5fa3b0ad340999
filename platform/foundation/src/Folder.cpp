#include "foundation/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "OpenFileRead.h"
#include "foundation/Log.h"

namespace foundation {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kTemporaryNames = 8;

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

// Writes all of `data`, or answers the system's error.
int writeAll(int fd, std::string_view data) {
    const char* next = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        next += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

}  // namespace

Result<Folder> Folder::open(const std::filesystem::path& path) {
    return openWith(path, 0);
}

Result<Folder> Folder::openWithoutLink(const std::filesystem::path& path) {
    return openWith(path, O_NOFOLLOW);
}

Result<Folder> Folder::openWith(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd >= 0) return Folder(fd, path);
    int error = errno;
    struct stat status {};
    if ((flags & O_NOFOLLOW) != 0 && ::lstat(path.c_str(), &status) == 0 &&
        S_ISLNK(status.st_mode)) {
        return Error{.file = path.string(), .line = 0, .reason = "is a link, not a folder"};
    }
    return Error{.file = path.string(), .line = 0, .reason = systemReason(error)};
}

Folder::Folder(Folder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

Folder::~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<Folder::Entry> Folder::entries() const {
    std::vector<Entry> found;
    // A description of its own, so that listing moves no position the folder's descriptor has.
    int listing = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return found;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return found;
    }
    while (const struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        Entry item{.name = std::move(name), .status = {}};
        if (::fstatat(descriptor_, item.name.c_str(), &item.status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;  // gone meanwhile
        }
        found.push_back(std::move(item));
    }
    ::closedir(dir);
    return found;
}

Result<std::string> Folder::read(const std::string& name, size_t maxBytes) const {
    auto file = (path_ / name).string();
    // Not blocking, so that a pipe in a file's place cannot hold the open.
    int fd = ::openat(descriptor_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::string reason = errno == ELOOP ? "is a link" : systemReason(errno);
        return Error{.file = file, .line = 0, .reason = "cannot be opened: " + reason};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Error{.file = file, .line = 0, .reason = "is not a plain file"};
    }
    return detail::readOpenFile(fd, file, maxBytes);
}

Result<void> Folder::writeAtomically(const std::string& name, std::string_view data) const {
    static std::atomic<unsigned> counter{0};
    auto fail = [&](const std::string& reason) {
        return Error{.file = (path_ / name).string(), .line = 0, .reason = reason};
    };
    // Made anew: neither a file left under that name (by a process of the same number that
    // was killed, long ago) nor what a link of that name names; the next name is tried then.
    std::string temporary;
    std::optional<WriteUnderWay> underWay;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNames; ++attempt) {
        temporary = name + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++);
        underWay.emplace(path_ / temporary);
        fd = ::openat(descriptor_, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot write a temporary file: " + systemReason(errno));
    if (int error = writeAll(fd, data); error != 0) {
        ::close(fd);
        ::unlinkat(descriptor_, temporary.c_str(), 0);
        return fail("cannot write: " + systemReason(error));
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave an
    // empty file where the old one was.
    int synced = ::fsync(fd) == 0 ? 0 : errno;
    int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        ::unlinkat(descriptor_, temporary.c_str(), 0);
        return fail("cannot write: " + systemReason(synced != 0 ? synced : closed));
    }
    if (::renameat(descriptor_, temporary.c_str(), descriptor_, name.c_str()) != 0) {
        int error = errno;
        ::unlinkat(descriptor_, temporary.c_str(), 0);
        return fail("cannot replace: " + systemReason(error));
    }
    // The rename is in the folder, which must reach the disk too, or a crash could bring the
    // old file back (or none at all, for a first write). The file is in place once the rename
    // is done; a folder that cannot be flushed only leaves its survival of a crash uncertain,
    // which is logged rather than reported as a failed write. Some file systems cannot flush
    // folders at all (EINVAL).
    if (::fsync(descriptor_) != 0 && errno != EINVAL) {
        log("{}: the folder could not be flushed after a write: {}", path_, systemReason(errno));
    }
    return {};
}

bool Folder::remove(const std::string& name) const {
    if (::unlinkat(descriptor_, name.c_str(), 0) == 0) return true;
    return errno == EISDIR && ::unlinkat(descriptor_, name.c_str(), AT_REMOVEDIR) == 0;
}

bool Folder::setModified(const std::string& name, const struct timespec& time) const {
    const struct timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, time};
    return ::utimensat(descriptor_, name.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

size_t Folder::removeUnfinishedWrites(const std::function<bool(std::string_view)>& belongs) const {
    size_t removed = 0;
    for (const auto& entry : entries()) {
        const std::string& name = entry.name;
        size_t mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || !belongs(std::string_view(name).substr(0, mark))) continue;
        // Another process still running may be writing the same file right now, and so may
        // this one.
        auto writer = writerOf(std::string_view(name).substr(mark + kTemporaryMark.size()));
        if (writer && *writer != ::getpid() && isRunning(*writer)) continue;
        if (writer && *writer == ::getpid() && WritesUnderWay::shared().contains(path_ / name))
            continue;
        if (remove(name)) {
            ++removed;
            log("removed {}, left by a write that never finished", path_ / name);
        }
    }
    return removed;
}

bool Folder::makePrivate() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != ::geteuid() || (status.st_mode & S_ISVTX) != 0) return false;
    if ((status.st_mode & 077) == 0) return false;
    if (::fchmod(descriptor_, status.st_mode & 07700) != 0) {
        log("{}: others may still read it: {}", path_, systemReason(errno));
        return false;
    }
    log("{}: others' rights to it taken away", path_);
    return true;
}

}  // namespace foundation
