#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Folder.h"

namespace web {

// How much the disk cache keeps, as image caches bound theirs: a picture unused for longer
// than `maxUnusedAge` goes, and past `maxBytes` the least recently used go first.
struct ImageDiskCacheLimits {
    static constexpr std::chrono::seconds kWeek{7 * 24 * 3600};
    static constexpr uint64_t kHundredMiB = uint64_t{100} << 20;

    std::chrono::seconds maxUnusedAge = kWeek;
    uint64_t maxBytes = kHundredMiB;
};

// What a sweep removed.
struct ImageDiskCacheSweep {
    size_t unfinishedWrites = 0;
    size_t unused = 0;      // unused for longer than the limit
    size_t overBudget = 0;  // the least recently used, past the byte budget
};

// Downloaded pictures kept as files, as they came, one per address, named by a digest of the
// address. Safe on any thread: it holds nothing but its folder. An empty folder keeps
// nothing. A file is written whole or not at all, in a folder only its user may read.
//
// Nothing goes through a link: a link in the folder's place (to a folder elsewhere, whose files
// are not the cache's) is set aside beside it under another name, kept, and the folder made
// anew; a link inside the folder is an entry like any other, neither read, written, touched nor
// swept through. Each use opens the folder and works through its descriptor.
//
// A file's modification time is when its picture was last used (written or read back), set by
// the caller's clock: access times are not kept on most mounts (noatime, relatime).
class ImageDiskCache {
public:
    using Time = std::chrono::system_clock::time_point;

    ImageDiskCache() = default;
    explicit ImageDiskCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const std::filesystem::path& directory() const { return directory_; }
    bool isEnabled() const { return !directory_.empty(); }
    std::filesystem::path fileFor(std::string_view url) const;

    // None when there is no file, or it is larger than `maxBytes`.
    std::optional<std::string> read(std::string_view url, size_t maxBytes) const;
    bool write(std::string_view url, std::string_view bytes) const;
    // Notes that the picture of `url` was used at `time`, so it is kept longer than those
    // unused since.
    void markUsed(std::string_view url, Time time) const;
    // Removes the files this cache wrote (nothing else that may share the folder).
    void clear() const;
    // Removes the temporary files of writes that never finished (a program killed while it
    // wrote a picture); a write under way is left alone. Answers how many were removed.
    size_t removeUnfinishedWrites() const;
    // Bounds the folder by its pictures' times: what writes left unfinished, the pictures
    // unused for longer than the limit at `now`, then, while they take more bytes than the
    // budget, the least recently used. It goes by the files in the folder, whoever wrote them,
    // and takes the rights of others to the folder. Files that are not pictures of this cache,
    // and writes under way, are left alone. Slow: for the background queue.
    ImageDiskCacheSweep sweep(Time now, const ImageDiskCacheLimits& limits) const;

private:
    static std::string fileNameFor(std::string_view url);
    // Sets aside a link found in the folder's place.
    void setAsideLink() const;
    // The folder, never a link to one; `make` makes it when it is missing.
    std::optional<foundation::Folder> openFolder(bool make) const;

    std::filesystem::path directory_;
};

}  // namespace web
