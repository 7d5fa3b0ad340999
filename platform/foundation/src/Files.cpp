/*
 * Reads files up to a size limit and writes them by replacing them whole, using POSIX calls so
 * that errors carry the system's reason. Reads by path go through readOpenFile, which Folder's
 * reads share. Writes and sweeps of leftover temporary files are done by a Folder opened on the
 * file's parent, or on "." for a bare name. setAside renames a path out of the way under the first
 * free numbered name, and makePrivateFolders creates missing folders with mode 0700.
 */
#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "OpenFileRead.h"
#include "foundation/Folder.h"

namespace foundation {

namespace {

Error fileError(const std::filesystem::path& file, const std::string& reason) {
    return Error{.file = file.string(), .line = 0, .reason = reason};
}

std::string systemReason(int error) {
    return std::strerror(error);
}

constexpr size_t kChunk = 64 * 1024;

}  // namespace

namespace detail {

// Uses sizeText for the limit, so a limit that is a whole number of MiB reads as MiB.
Error tooLarge(const std::string& name, size_t maxBytes) {
    return Error{.file = name,
                 .line = 0,
                 .reason = "is larger than its limit of " + Files::sizeText(maxBytes)};
}

// Takes ownership of fd and closes it on every return. At most maxBytes + 1 bytes are read, so
// that one extra byte proves the file too large without reading the rest.
Result<std::string> readOpenFile(int fd, const std::string& name, size_t maxBytes) {
    std::string text;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // A file that says it is too large is refused unread; a stream (/dev/zero, a pipe) has
        // no size, so it is read up to one byte past the limit.
        if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
            ::close(fd);
            return tooLarge(name, maxBytes);
        }
        // The size only guides the reserve; the file may change while it is read, and the loop
        // goes by what read returns.
        text.reserve(static_cast<size_t>(status.st_size));
    }
    char chunk[kChunk];
    while (text.size() <= maxBytes) {
        // With maxBytes 100, the first read asks for min(65536, 101) = 101 bytes; if all 101
        // arrive, the loop ends and the check below reports the file too large.
        size_t wanted = std::min(kChunk, maxBytes + 1 - text.size());
        ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return Error{
                .file = name, .line = 0, .reason = "cannot be read: " + systemReason(error)};
        }
        // End of file.
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (text.size() > maxBytes) return tooLarge(name, maxBytes);
    return text;
}

}  // namespace detail

// Picks the largest unit that divides the count exactly, so a count that is not a whole number of
// KiB stays in bytes, with the singular for exactly 1.
std::string Files::sizeText(size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Result<std::string> Files::read(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code code;
    // The error_code overload does not throw; if the check fails, open goes ahead and names its
    // own reason. On Linux a folder opens read-only without error and fails only at the read, so
    // checking first gives the clearer reason.
    if (std::filesystem::is_directory(file, code))
        return fileError(file, "is a folder, not a file");
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fileError(file, "cannot be opened: " + systemReason(errno));
    return detail::readOpenFile(fd, file.string(), maxBytes);
}

Result<std::string> Files::read(std::istream& in, size_t maxBytes, const std::string& name) {
    std::string text;
    char chunk[kChunk];
    // The loop ends at end of stream or one byte past the limit; gcount counts the short last
    // chunk too. A stream already failed on entry yields an empty text unless it is bad.
    while (text.size() <= maxBytes && in) {
        size_t wanted = std::min(kChunk, maxBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(wanted));
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Only badbit marks a read failure; end of stream sets eofbit and failbit, which are expected
    // here.
    if (in.bad()) return Error{.file = name, .line = 0, .reason = "cannot be read"};
    if (text.size() > maxBytes) return detail::tooLarge(name, maxBytes);
    return text;
}

namespace {

std::filesystem::path folderOf(const std::filesystem::path& file) {
    // An empty parent means the working folder.
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

}  // namespace

size_t Files::removeUnfinishedWrites(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // Only temporaries whose target is exactly this file's name match.
    return removeUnfinishedWritesIn(folderOf(file),
                                    [&](std::string_view target) { return target == name; });
}

size_t Files::removeUnfinishedWritesIn(const std::filesystem::path& folder,
                                       const std::function<bool(std::string_view)>& belongs) {
    auto opened = Folder::open(folder);
    // A folder that cannot be opened counts as nothing removed and reports no error.
    return opened ? opened->removeUnfinishedWrites(belongs) : 0;
}

Result<void> Files::writeAtomically(const std::filesystem::path& file, std::string_view data) {
    if (!file.parent_path().empty()) {
        // The folders are created private first; a bare name needs none.
        if (auto made = makePrivateFolders(file.parent_path()); !made)
            return fileError(file, "cannot create its folder: " + made.error().reason);
    }
    auto folder = Folder::open(folderOf(file));
    if (!folder) return fileError(file, "cannot open its folder: " + folder.error().reason);
    return folder->writeAtomically(file.filename().string(), data);
}

namespace {

// Renames `from` to `to` unless something is named `to` already.
bool renameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to) {
    // RENAME_NOREPLACE checks and renames in one step and fails with EEXIST if the name is taken;
    // EINVAL means the flag is unsupported here.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL) return false;
    // A file system that cannot refuse to replace: looked at first, then renamed.
    struct stat status {};
    // lstat, so that even a dangling link at `to` counts as taken; errno is set to EEXIST so that
    // setAside moves on to the next name.
    if (::lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

Result<std::filesystem::path> Files::setAside(const std::filesystem::path& path) {
    // Tries path.set-aside, then path.set-aside-2 and so on up to kMaxSetAside. EEXIST or
    // ENOTEMPTY means the name is taken; any other error stops at once.
    for (int attempt = 1; attempt <= kMaxSetAside; ++attempt) {
        auto aside = path;
        aside += attempt == 1 ? ".set-aside" : ".set-aside-" + std::to_string(attempt);
        if (renameUnlessTaken(path, aside)) return aside;
        if (errno != EEXIST && errno != ENOTEMPTY) {
            return fileError(path, "cannot be set aside: " + systemReason(errno));
        }
    }
    return fileError(path, "cannot be set aside: every name beside it is taken");
}

Result<void> Files::makePrivateFolders(const std::filesystem::path& folder) {
    // From the first folder that exists down to `folder`.
    std::vector<std::filesystem::path> missing;
    struct stat status {};
    // Walks up to the first folder that exists: with "/x" present, "/x/y/z" gives missing =
    // {"/x/y/z", "/x/y"}. A relative path stops at its first part, and the root stops at itself.
    for (auto path = folder; !path.empty(); path = path.parent_path()) {
        if (::stat(path.c_str(), &status) == 0) break;
        if (errno != ENOENT) break;  // mkdir below names the fault
        missing.push_back(path);
        if (path == path.parent_path()) break;
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        // Made outermost first, each inside the one before. A failing chmod is not reported.
        if (::mkdir(path->c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // made meanwhile by another thread or process
            return fileError(*path, systemReason(errno));
        }
        // A umask may take more than the rights of others; the folder is 0700, no less.
        ::chmod(path->c_str(), 0700);
    }
    // Confirms that the whole path ends in a folder, which also catches an existing non-folder at
    // `folder` and a walk that stopped on an error.
    if (::stat(folder.c_str(), &status) != 0) return fileError(folder, systemReason(errno));
    if (!S_ISDIR(status.st_mode)) return fileError(folder, "is not a folder");
    return {};
}

bool Files::makeFolderPrivate(const std::filesystem::path& folder) {
    // O_NOFOLLOW refuses a link at `folder` itself; false when the open fails or makePrivate
    // changes nothing.
    auto opened = Folder::openWithoutLink(folder);
    return opened && opened->makePrivate();
}

}  // namespace foundation
