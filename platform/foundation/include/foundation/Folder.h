#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Result.h"

namespace foundation {

// A folder held open by its descriptor while work is done in it, so that the work stays there.
// Each entry is reached by its name within the folder and never through a link: a link among
// the entries is an entry like any other, removed or replaced itself, never read, written or
// touched through; and a folder renamed or swapped for a link meanwhile takes nothing along.
// Errors name the entry by the path the folder was opened by.
class Folder {
public:
    // The folder `path` names, reached as the system reaches it (links on the way followed).
    static Result<Folder> open(const std::filesystem::path& path);
    // The same, but `path` itself must be the folder: a link in its place is refused, so that
    // nothing is done in the folder it names.
    static Result<Folder> openWithoutLink(const std::filesystem::path& path);

    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    const std::filesystem::path& path() const { return path_; }

    // An entry as it is: a link is a link (S_ISLNK), whatever it names.
    struct Entry {
        std::string name;
        struct stat status;
    };
    std::vector<Entry> entries() const;

    // The whole of a plain file of the folder, with the limit of Files::read; a link, a folder
    // or anything else that is not a plain file is refused.
    Result<std::string> read(const std::string& name, size_t maxBytes) const;
    // As Files::writeAtomically, within the folder: the temporary file is made anew (never one
    // already there, nor what a link of its name names), then renamed over the entry.
    Result<void> writeAtomically(const std::string& name, std::string_view data) const;
    // Removes the entry itself (a link, not what it names); a folder only when empty.
    bool remove(const std::string& name) const;
    // Sets when the entry was last changed; a link's own time, not its target's.
    bool setModified(const std::string& name, const struct timespec& time) const;
    // As Files::removeUnfinishedWritesIn.
    size_t removeUnfinishedWrites(const std::function<bool(std::string_view)>& belongs) const;
    // As Files::makeFolderPrivate, for this folder.
    bool makePrivate() const;

private:
    Folder(int descriptor, std::filesystem::path path)
        : descriptor_(descriptor), path_(std::move(path)) {}
    static Result<Folder> openWith(const std::filesystem::path& path, int flags);

    int descriptor_ = -1;
    std::filesystem::path path_;
};

}  // namespace foundation
