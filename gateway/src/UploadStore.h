#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gateway {

struct StoredFile {
    std::string bytes;
    std::string contentType;
};

// Pictures members uploaded, kept in memory and served under the paths handed out. Each upload
// gets a new path (so image caches never show an old portrait); a member's previous one is
// dropped. Thread-safe: static files are served without the world's lock.
class UploadStore {
public:
    // The new server path, for example "/static/uploads/portrait-10001-3.jpg".
    std::string storePortrait(std::int64_t userId, std::string bytes, std::string contentType,
                              const std::string& extension);
    std::optional<StoredFile> find(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, StoredFile> files_;
    std::map<std::int64_t, std::string> portraitOf_;
    std::uint64_t uploads_ = 0;
};

}  // namespace gateway
