/*
 * Makes images from PNG files, PNG bytes, raw bitmaps or blank placeholders. Each image's size in
 * points is its pixel size divided by its scale. Only the PNG header is read, for width and
 * height. named() first checks a cache keyed by the requested name. Otherwise it tries candidate
 * files in the images directory, best first, and caches a copy of the first one that loads under
 * the requested name. clearCache() empties that cache.
 */
#include "ui/Image.h"

#include <map>
#include <vector>

#include "foundation/Files.h"
#include "ui/Resources.h"

namespace ui {

namespace {

std::map<std::string, ImagePtr>& cache() {
    static std::map<std::string, ImagePtr> images;
    return images;
}

// The files that may hold a named image, best first, with the scale each counts at. A name
// may carry its own "@2x" or a device suffix ("~iphone"), as the screens give them.
std::vector<std::pair<std::string, double>> candidates(const std::string& name) {
    std::vector<std::pair<std::string, double>> out;
    std::string base = name;
    std::string device;
    if (auto tilde = base.rfind('~'); tilde != std::string::npos) {
        device = base.substr(tilde);
        base = base.substr(0, tilde);
    }
    const std::string at2x = "@2x";
    // A name that is only "@2x" is too short to count as a scale suffix, so it gets the normal
    // candidates.
    if (base.size() > at2x.size() && base.ends_with(at2x)) {
        out.emplace_back(name + ".png", 2);
        return out;
    }
    out.emplace_back(base + "@2x" + device + ".png", 2);
    out.emplace_back(base + device + ".png", 1);
    if (!device.empty()) {
        out.emplace_back(base + "@2x.png", 2);
        out.emplace_back(base + ".png", 1);
    }
    return out;
}

// Reads the four bytes starting at `at` as an unsigned big-endian number. The caller must make
// sure those bytes exist.
uint32_t bigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<Size> Image::pngPixelSize(std::string_view bytes) {
    static const std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    uint32_t width = bigEndian(bytes, 16);
    uint32_t height = bigEndian(bytes, 20);
    // Besides a bad header, a zero width or height is refused.
    if (width == 0 || height == 0) return std::nullopt;
    return Size{static_cast<double>(width), static_cast<double>(height)};
}

ImagePtr Image::fromFile(const std::filesystem::path& file, double scale) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    auto bytes = foundation::Files::read(file, kMaxFileBytes);
    if (!bytes) return nullptr;
    auto pixels = pngPixelSize(*bytes);
    if (!pixels) return nullptr;
    auto image = std::make_shared<Image>();
    image->file_ = file;
    // A scale of zero or less falls back to 1, so the division is never by zero. For example,
    // 200×100 pixels at scale 2 gives 100×50 points.
    image->scale_ = scale > 0 ? scale : 1;
    image->size_ = {pixels->width / image->scale_, pixels->height / image->scale_};
    image->name_ = file.stem().string();
    return image;
}

ImagePtr Image::fromData(std::string bytes, double scale) {
    auto pixels = pngPixelSize(bytes);
    if (!pixels) return nullptr;
    auto image = std::make_shared<Image>();
    image->scale_ = scale > 0 ? scale : 1;
    image->size_ = {pixels->width / image->scale_, pixels->height / image->scale_};
    image->data_ = std::move(bytes);
    return image;
}

ImagePtr Image::fromBitmap(std::shared_ptr<const Bitmap> bitmap, double scale) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->pixels.size() !=
            static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height)) {
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->scale_ = scale > 0 ? scale : 1;
    image->size_ = {bitmap->width / image->scale_, bitmap->height / image->scale_};
    image->bitmap_ = std::move(bitmap);
    return image;
}

// Only size and name are set; a blank image has no file, data or bitmap behind it.
ImagePtr Image::blank(Size size, std::string name) {
    auto image = std::make_shared<Image>();
    image->size_ = size;
    image->name_ = std::move(name);
    return image;
}

ImagePtr Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& images = cache();
    // A hit returns the same shared image every time. A miss is not cached, so a missing name is
    // searched for again on each call.
    if (auto it = images.find(name); it != images.end()) return it->second;
    auto folder = Resources::imagesDirectory();
    for (const auto& [file, scale] : candidates(name)) {
        if (auto found = fromFile(folder / file, scale)) {
            // This is a copy, so the cached image carries the requested name rather than the
            // file's stem that fromFile gave it.
            auto image = std::make_shared<Image>(*found);
            image->name_ = name;
            images[name] = image;
            return image;
        }
    }
    return nullptr;
}

void Image::clearCache() {
    cache().clear();
}

}  // namespace ui
