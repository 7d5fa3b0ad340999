/*
 * Keeps uploaded portraits in memory under one mutex, mapping each server path to its bytes and
 * content type, and each member to that member's current path.
 */
#include "UploadStore.h"

namespace gateway {

std::string UploadStore::storePortrait(std::int64_t userId, std::string bytes,
                                       std::string contentType, const std::string& extension) {
    std::lock_guard lock(mutex_);
    // One counter runs across all members, so each path is new; for example, the third upload
    // overall, by member 10001 as jpg, gives portrait-10001-3.jpg.
    std::string path = "/static/uploads/portrait-" + std::to_string(userId) + "-" +
                       std::to_string(++uploads_) + "." + extension;
    auto previous = portraitOf_.find(userId);
    // The member's previous file is erased, so its old path answers nothing from now on.
    if (previous != portraitOf_.end()) files_.erase(previous->second);
    portraitOf_[userId] = path;
    files_[path] = {std::move(bytes), std::move(contentType)};
    return path;
}

std::optional<StoredFile> UploadStore::find(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace gateway
