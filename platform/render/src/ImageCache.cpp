#include "ImageCache.h"

#include <cstring>

namespace render {

namespace {

constexpr size_t kMaxFiles = 256;
constexpr size_t kMaxData = 128;

struct Reader {
    const std::string* bytes;
    size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* checked(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

}  // namespace

ImageCache::~ImageCache() {
    for (auto& [path, surface] : files_) {
        if (surface) cairo_surface_destroy(surface);
    }
    for (auto& [image, entry] : data_) {
        if (entry.surface) cairo_surface_destroy(entry.surface);
    }
}

cairo_surface_t* ImageCache::decodeFile(const std::string& path) {
    return checked(cairo_image_surface_create_from_png(path.c_str()));
}

cairo_surface_t* ImageCache::decodeData(const std::string& bytes) {
    Reader reader{&bytes};
    return checked(cairo_image_surface_create_from_png_stream(readChunk, &reader));
}

cairo_surface_t* ImageCache::wrapBitmap(const ui::Image::Bitmap& bitmap) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
    if (stride != bitmap.width * 4) return nullptr;
    // Cairo only reads a source surface, so the shared pixels stay as they are.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data()));
    return checked(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width,
                                                       bitmap.height, stride));
}

void ImageCache::forgetGoneImages() {
    for (auto it = data_.begin(); it != data_.end();) {
        if (!it->second.image.expired()) {
            ++it;
            continue;
        }
        if (it->second.surface) cairo_surface_destroy(it->second.surface);
        it = data_.erase(it);
    }
}

cairo_surface_t* ImageCache::surfaceFor(const ui::ImagePtr& image) {
    if (!image) return nullptr;
    if (!image->file().empty()) {
        std::string path = image->file().string();
        if (auto it = files_.find(path); it != files_.end()) return it->second;
        if (files_.size() >= kMaxFiles) {
            for (auto& [old, surface] : files_) {
                if (surface) cairo_surface_destroy(surface);
            }
            files_.clear();
        }
        return files_[path] = decodeFile(path);
    }
    const auto& bitmap = image->bitmap();
    if (image->data().empty() && !bitmap) return nullptr;
    if (auto it = data_.find(image.get()); it != data_.end()) {
        // The same address may belong to a new image once the old one is gone.
        if (it->second.image.lock() == image) return it->second.surface;
        if (it->second.surface) cairo_surface_destroy(it->second.surface);
        data_.erase(it);
    }
    if (data_.size() >= kMaxData) forgetGoneImages();
    cairo_surface_t* surface = bitmap ? wrapBitmap(*bitmap) : decodeData(image->data());
    data_[image.get()] = {image, surface, bitmap};
    return surface;
}

}  // namespace render
