#include "foundation/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace foundation {

namespace {

Error fileError(const std::filesystem::path& file, const std::string& reason) {
    return Error{.file = file.string(), .line = 0, .reason = reason};
}

std::string systemReason(int error) {
    return std::strerror(error);
}

}  // namespace

Result<std::string> Files::read(const std::filesystem::path& file) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code))
        return fileError(file, "is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fileError(file, "cannot be opened: " + systemReason(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return fileError(file, "cannot be read");
    return text.str();
}

Result<void> Files::writeAtomically(const std::filesystem::path& file, std::string_view data) {
    static std::atomic<unsigned> counter{0};
    std::error_code code;
    auto folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, code);
        if (code) return fileError(file, "cannot create its folder: " + code.message());
    }
    auto temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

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
    return {};
}

}  // namespace foundation
