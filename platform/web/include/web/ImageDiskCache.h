#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Downloaded pictures kept as files, as they came, one per address, named by a digest of the
// address. Safe on any thread: it holds nothing but its folder. An empty folder keeps
// nothing. A file is written whole or not at all.
class ImageDiskCache {
public:
    ImageDiskCache() = default;
    explicit ImageDiskCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const std::filesystem::path& directory() const { return directory_; }
    bool isEnabled() const { return !directory_.empty(); }
    std::filesystem::path fileFor(std::string_view url) const;

    // None when there is no file, or it is larger than `maxBytes`.
    std::optional<std::string> read(std::string_view url, size_t maxBytes) const;
    bool write(std::string_view url, std::string_view bytes) const;
    // Removes the files this cache wrote (nothing else that may share the folder).
    void clear() const;
    // Removes the temporary files of writes that never finished (a program killed while it
    // wrote a picture); a write under way is left alone. Answers how many were removed.
    size_t removeUnfinishedWrites() const;

private:
    std::filesystem::path directory_;
};

}  // namespace web
