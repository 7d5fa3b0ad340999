#include "web/ImageDiskCache.h"

#include <algorithm>

#include "foundation/Digest.h"
#include "foundation/Files.h"
#include "foundation/Log.h"

namespace web {

namespace {

constexpr std::string_view kSuffix = ".img";

bool isDigestName(std::string_view stem) {
    return stem.size() == 40 && std::all_of(stem.begin(), stem.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// "<sha1 of the address>.img"
bool isPictureName(std::string_view name) {
    return name.ends_with(kSuffix) && isDigestName(name.substr(0, name.size() - kSuffix.size()));
}

bool isOurs(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    if (!name.ends_with(kSuffix) &&
        name.find(std::string(kSuffix) + ".tmp-") == std::string::npos) {
        return false;
    }
    return isDigestName(std::string_view(name).substr(0, name.find('.')));
}

}  // namespace

std::filesystem::path ImageDiskCache::fileFor(std::string_view url) const {
    return directory_ / (foundation::Digest::sha1Hex(url) + std::string(kSuffix));
}

std::optional<std::string> ImageDiskCache::read(std::string_view url, size_t maxBytes) const {
    if (!isEnabled()) return std::nullopt;
    std::error_code code;
    auto file = fileFor(url);
    if (!std::filesystem::is_regular_file(file, code)) return std::nullopt;
    auto bytes = foundation::Files::read(file, maxBytes);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

bool ImageDiskCache::write(std::string_view url, std::string_view bytes) const {
    if (!isEnabled()) return false;
    auto written = foundation::Files::writeAtomically(fileFor(url), bytes);
    if (!written) {
        foundation::log("Image cache: {}", written.error());
        return false;
    }
    return true;
}

void ImageDiskCache::clear() const {
    if (!isEnabled()) return;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, code)) {
        if (entry.is_regular_file(code) && isOurs(entry.path())) {
            std::filesystem::remove(entry.path(), code);
        }
    }
}

size_t ImageDiskCache::removeUnfinishedWrites() const {
    if (!isEnabled()) return 0;
    return foundation::Files::removeUnfinishedWritesIn(directory_, isPictureName);
}

}  // namespace web
