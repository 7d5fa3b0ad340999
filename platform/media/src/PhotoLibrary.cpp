/*
 * Holds the picker's picture source. It is either a folder listed on demand or a list of given
 * photos, never both, since setting one clears the other; a separate camera flag is left alone by
 * both setters. load answers later on the main run loop, reading and decoding files on the
 * background queue.
 */
#include "media/PhotoLibrary.h"

#include <algorithm>
#include <system_error>

#include "foundation/BackgroundQueue.h"
#include "foundation/Files.h"
#include "foundation/RunLoop.h"
#include "web/ImageDecoder.h"
#include "web/PictureFile.h"

namespace media {

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

void PhotoLibrary::setFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    given_.clear();
}

void PhotoLibrary::setPhotos(std::vector<Photo> photos) {
    given_ = std::move(photos);
    folder_.clear();
}

void PhotoLibrary::reset() {
    folder_.clear();
    given_.clear();
    cameraAvailable_ = false;
}

std::vector<PhotoLibrary::Photo> PhotoLibrary::photos() const {
    if (folder_.empty()) return given_;
    std::vector<Photo> found;
    std::error_code error;
    // A folder that cannot be opened sets the error and leaves the iterator at its end, so the
    // list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (!entry.is_regular_file(error) || !web::isPictureFile(entry.path())) continue;
        found.push_back({entry.path().filename().string(), entry.path(), nullptr});
    }
    // Sorted by file name, byte by byte, because directory order is unspecified.
    std::sort(found.begin(), found.end(),
              [](const Photo& a, const Photo& b) { return a.name < b.name; });
    return found;
}

void PhotoLibrary::load(const Photo& photo, std::function<void(const Loaded&)> done) const {
    auto& loop = foundation::RunLoop::main();
    if (photo.image) {
        // Posted even when the picture is already at hand, so `done` never runs inside `load`.
        loop.post([image = photo.image, done = std::move(done)] { done({image, ""}); });
        return;
    }
    foundation::BackgroundQueue::shared().async(
        [file = photo.file, done = std::move(done), &loop]() mutable {
            Loaded loaded;
            auto bytes = foundation::Files::read(file, ui::Image::kMaxFileBytes);
            if (!bytes) {
                loaded.error = bytes.error().describe();
            } else if (!(loaded.image = web::ImageDecoder::decode(*bytes))) {
                loaded.error = file.filename().string() + " is no PNG or JPEG picture";
            }
            loop.post([loaded = std::move(loaded), done = std::move(done)] { done(loaded); });
        });
}

}  // namespace media
