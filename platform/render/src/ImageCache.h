#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "ui/Image.h"

namespace render {

// Decoded pixels of the toolkit's images, so a PNG is read once and not on every frame.
// Files are keyed by path (a named image and the same file loaded again share pixels);
// downloaded pictures by their image, dropped once the image is gone. Pictures decoded before
// they came here are drawn from their own pixels, without a copy. A picture that cannot be
// decoded is remembered as such and draws nothing.
class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The pixels of `image`, or null when it has none (a blank image, a broken file).
    cairo_surface_t* surfaceFor(const ui::ImagePtr& image);

private:
    struct DataEntry {
        std::weak_ptr<const ui::Image> image;
        cairo_surface_t* surface = nullptr;
        // A surface over a decoded bitmap reads its pixels in place, so it keeps them.
        std::shared_ptr<const ui::Image::Bitmap> pixels;
    };
    static cairo_surface_t* decodeFile(const std::string& path);
    static cairo_surface_t* decodeData(const std::string& bytes);
    static cairo_surface_t* wrapBitmap(const ui::Image::Bitmap& bitmap);
    void forgetGoneImages();

    std::unordered_map<std::string, cairo_surface_t*> files_;
    std::unordered_map<const ui::Image*, DataEntry> data_;
};

}  // namespace render
