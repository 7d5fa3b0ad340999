#include "web/ImageDiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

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

struct timespec timespecOf(ImageDiskCache::Time time) {
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    return {.tv_sec = static_cast<time_t>(seconds.count()),
            .tv_nsec = static_cast<long>((since - seconds).count())};
}

ImageDiskCache::Time timeOf(const struct timespec& time) {
    return ImageDiskCache::Time(std::chrono::duration_cast<ImageDiskCache::Time::duration>(
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

struct Picture {
    std::filesystem::path file;
    ImageDiskCache::Time used;
    uint64_t bytes;
};

// The finished pictures of the folder, with when each was last used and its size.
std::vector<Picture> picturesIn(const std::filesystem::path& folder) {
    std::vector<Picture> pictures;
    std::error_code code;
    for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code)) {
        if (!isPictureName(entry->path().filename().string())) continue;
        struct stat status {};
        if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        pictures.push_back(
            {entry->path(), timeOf(status.st_mtim), static_cast<uint64_t>(status.st_size)});
    }
    return pictures;
}

bool removed(const std::filesystem::path& file) {
    std::error_code code;
    return std::filesystem::remove(file, code);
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

void ImageDiskCache::markUsed(std::string_view url, Time time) const {
    if (!isEnabled()) return;
    const struct timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, timespecOf(time)};
    // A picture whose time cannot be set is only swept sooner.
    ::utimensat(AT_FDCWD, fileFor(url).c_str(), times, 0);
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

ImageDiskCacheSweep ImageDiskCache::sweep(Time now, const ImageDiskCacheLimits& limits) const {
    ImageDiskCacheSweep outcome;
    if (!isEnabled()) return outcome;
    // An older version made the folder readable by others, and its files tell what was shown.
    foundation::Files::makeFolderPrivate(directory_);
    outcome.unfinishedWrites = removeUnfinishedWrites();

    std::vector<Picture> kept;
    uint64_t keptBytes = 0;
    for (auto& picture : picturesIn(directory_)) {
        if (now - picture.used > limits.maxUnusedAge && removed(picture.file)) {
            ++outcome.unused;
            continue;
        }
        keptBytes += picture.bytes;
        kept.push_back(std::move(picture));
    }
    std::sort(kept.begin(), kept.end(), [](const Picture& a, const Picture& b) {
        return a.used != b.used ? a.used < b.used : a.file < b.file;
    });
    for (auto picture = kept.begin(); keptBytes > limits.maxBytes && picture != kept.end();
         ++picture) {
        if (!removed(picture->file)) continue;
        ++outcome.overBudget;
        keptBytes -= picture->bytes;
    }
    if (outcome.unused + outcome.overBudget > 0) {
        foundation::log("Image cache: removed {} pictures unused too long, {} past {}",
                        outcome.unused, outcome.overBudget,
                        foundation::Files::sizeText(limits.maxBytes));
    }
    return outcome;
}

}  // namespace web
