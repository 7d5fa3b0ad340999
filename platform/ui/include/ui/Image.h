#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// A picture with its size in points. Named images are PNG files under the resources' images
// folder; "name@2x.png" counts half its pixels. Only the PNG header is read here: the pixels
// are the renderer's business. Images made from downloaded bytes keep the bytes; images
// decoded elsewhere (off the main thread, by the image downloader) keep their pixels.
class Image {
public:
    // The largest picture file any reader takes (resources, downloads, camera, photos, redraws).
    static constexpr size_t kMaxFileBytes = 8u << 20;

    // Decoded pixels: premultiplied ARGB in native-endian 32-bit words, row after row, as
    // the renderer draws them without converting.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };

    // The image of that name, or null when no file has it. Found files are remembered, so
    // asking again is cheap; a missing name is looked for again next time.
    static ImagePtr named(const std::string& name);
    // A PNG file; null when it is missing, not a PNG or larger than kMaxFileBytes.
    static ImagePtr fromFile(const std::filesystem::path& file, double scale = 1);
    // PNG bytes (from a download); null when they are not a PNG.
    static ImagePtr fromData(std::string bytes, double scale = 1);
    // Decoded pixels; null when the bitmap is empty or its pixels do not match its size.
    static ImagePtr fromBitmap(std::shared_ptr<const Bitmap> bitmap, double scale = 1);
    // A picture of the given size with no pixels behind it (tests, placeholders drawn in code).
    static ImagePtr blank(Size size, std::string name = "");
    // Forgets the remembered named images (tests switch resource folders).
    static void clearCache();

    // Width and height in pixels from a PNG's header; none when `bytes` is not a PNG.
    static std::optional<Size> pngPixelSize(std::string_view bytes);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }
    const std::filesystem::path& file() const { return file_; }
    const std::string& data() const { return data_; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }

private:
    std::string name_;
    Size size_;
    double scale_ = 1;
    std::filesystem::path file_;
    std::string data_;
    std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace ui
