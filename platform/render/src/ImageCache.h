#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "ui/Image.h"

namespace render {

// Decoded pixels of the toolkit's images, so a PNG is read once and not on every frame.
// Files are keyed by path (a named image and the same file loaded again share pixels), up to
// a budget of bytes past which the files drawn longest ago go; downloaded pictures by their
// image, dropped once the image is gone. Pictures decoded before they came here are drawn from
// their own pixels, without a copy. A picture that cannot be decoded is remembered as such and
// draws nothing. Every renderer of the process shares one cache (a window's and the
// snapshots'), so a file is decoded once whatever draws it. Main thread only.
class ImageCache {
public:
    // Decoded files kept at most (a few screens' pictures).
    static constexpr size_t kFileBudgetBytes = 8u << 20;

    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The cache the process's renderers share; it goes when the last of them does.
    static std::shared_ptr<ImageCache> shared();

    // The pixels of `image`, or null when it has none (a blank image, a broken file).
    cairo_surface_t* surfaceFor(const ui::ImagePtr& image);
    // Lets go of the pixels of pictures whose images are gone.
    void forgetGoneImages();
    size_t fileBytes() const { return fileBytes_; }

private:
    struct FileEntry {
        cairo_surface_t* surface = nullptr;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    struct DataEntry {
        std::weak_ptr<const ui::Image> image;
        cairo_surface_t* surface = nullptr;
        // A surface over a decoded bitmap reads its pixels in place, so it keeps them.
        std::shared_ptr<const ui::Image::Bitmap> pixels;
    };
    static cairo_surface_t* decodeFile(const std::string& path);
    static cairo_surface_t* decodeData(const std::string& bytes);
    static cairo_surface_t* wrapBitmap(const ui::Image::Bitmap& bitmap);
    // Drops the files drawn longest ago until those kept fit the budget with `room` to spare.
    void makeRoomForFile(size_t room);

    std::unordered_map<std::string, FileEntry> files_;
    size_t fileBytes_ = 0;
    uint64_t uses_ = 0;
    std::unordered_map<const ui::Image*, DataEntry> data_;
};

}  // namespace render
