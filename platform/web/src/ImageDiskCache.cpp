#include "web/ImageDiskCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "foundation/Digest.h"
#include "foundation/Files.h"
#include "foundation/Folder.h"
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

bool isOurs(const std::string& name) {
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
    std::string name;
    ImageDiskCache::Time used;
    uint64_t bytes;
};

// The finished pictures of the folder, with when each was last used and its size: plain files
// only, so a link named as a picture is not counted, nor is what it names.
std::vector<Picture> picturesIn(const foundation::Folder& folder) {
    std::vector<Picture> pictures;
    for (const auto& entry : folder.entries()) {
        if (!isPictureName(entry.name) || !S_ISREG(entry.status.st_mode)) continue;
        pictures.push_back({entry.name, timeOf(entry.status.st_mtim),
                            static_cast<uint64_t>(entry.status.st_size)});
    }
    return pictures;
}

// One thread at a time sets a link aside, so that none sets aside the folder made in its place.
std::mutex settingAside;

}  // namespace

std::string ImageDiskCache::fileNameFor(std::string_view url) {
    return foundation::Digest::sha1Hex(url) + std::string(kSuffix);
}

std::filesystem::path ImageDiskCache::fileFor(std::string_view url) const {
    return directory_ / fileNameFor(url);
}

void ImageDiskCache::setAsideLink() const {
    std::lock_guard lock(settingAside);
    std::error_code code;
    if (!std::filesystem::is_symlink(directory_, code)) return;
    // What the link names is not the cache's to sweep or to write in, and the member may have
    // made the link: it is kept, under another name, and the cache starts a folder of its own.
    auto aside = foundation::Files::setAside(directory_);
    if (aside) {
        foundation::log("Image cache: {} was a link; set aside as {}, and the folder made anew",
                        directory_, aside.value());
    } else {
        foundation::log("Image cache: {} is a link and nothing is kept in it: {}", directory_,
                        aside.error().describe());
    }
}

std::optional<foundation::Folder> ImageDiskCache::openFolder(bool make) const {
    if (!isEnabled()) return std::nullopt;
    setAsideLink();
    if (make) {
        if (auto made = foundation::Files::makePrivateFolders(directory_); !made) {
            foundation::log("Image cache: {}", made.error().describe());
            return std::nullopt;
        }
    }
    // Opened without following a link, so that one put in the folder's place after the look
    // above takes nothing there.
    auto folder = foundation::Folder::openWithoutLink(directory_);
    if (!folder) {
        if (make) foundation::log("Image cache: {}", folder.error().describe());
        return std::nullopt;
    }
    return std::move(folder).value();
}

std::optional<std::string> ImageDiskCache::read(std::string_view url, size_t maxBytes) const {
    auto folder = openFolder(false);
    if (!folder) return std::nullopt;
    auto bytes = folder->read(fileNameFor(url), maxBytes);
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

bool ImageDiskCache::write(std::string_view url, std::string_view bytes) const {
    auto folder = openFolder(true);
    if (!folder) return false;
    auto written = folder->writeAtomically(fileNameFor(url), bytes);
    if (!written) {
        foundation::log("Image cache: {}", written.error());
        return false;
    }
    return true;
}

void ImageDiskCache::markUsed(std::string_view url, Time time) const {
    // A picture whose time cannot be set is only swept sooner.
    if (auto folder = openFolder(false)) folder->setModified(fileNameFor(url), timespecOf(time));
}

void ImageDiskCache::clear() const {
    auto folder = openFolder(false);
    if (!folder) return;
    for (const auto& entry : folder->entries()) {
        if (S_ISREG(entry.status.st_mode) && isOurs(entry.name)) folder->remove(entry.name);
    }
}

size_t ImageDiskCache::removeUnfinishedWrites() const {
    auto folder = openFolder(false);
    return folder ? folder->removeUnfinishedWrites(isPictureName) : 0;
}

ImageDiskCacheSweep ImageDiskCache::sweep(Time now, const ImageDiskCacheLimits& limits) const {
    ImageDiskCacheSweep outcome;
    auto folder = openFolder(false);
    if (!folder) return outcome;
    // An older version made the folder readable by others, and its files tell what was shown.
    folder->makePrivate();
    outcome.unfinishedWrites = folder->removeUnfinishedWrites(isPictureName);

    std::vector<Picture> kept;
    uint64_t keptBytes = 0;
    for (auto& picture : picturesIn(*folder)) {
        if (now - picture.used > limits.maxUnusedAge && folder->remove(picture.name)) {
            ++outcome.unused;
            continue;
        }
        keptBytes += picture.bytes;
        kept.push_back(std::move(picture));
    }
    std::sort(kept.begin(), kept.end(), [](const Picture& a, const Picture& b) {
        return a.used != b.used ? a.used < b.used : a.name < b.name;
    });
    for (auto picture = kept.begin(); keptBytes > limits.maxBytes && picture != kept.end();
         ++picture) {
        if (!folder->remove(picture->name)) continue;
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
