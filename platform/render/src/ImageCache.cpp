#include "ImageCache.h"

#include <cstring>

namespace render {

namespace {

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

// Whether every pixel of premultiplied ARGB rows is fully opaque.
bool allOpaque(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xff) return false;
        }
    }
    return true;
}

// A picture without transparency is kept as one: drawn, its pixels are copied rather than
// blended, a good part of a frame that shows large pictures. The opaque surface reads the
// decoded pixels in place (the same layout, its alpha bytes ignored) and keeps their surface
// alive, so the picture is never held twice, not even while it is decoded.
cairo_surface_t* opaqueWhenItIs(cairo_surface_t* surface) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return surface;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || !allOpaque(data, width, height, stride) ||
        cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) != stride) {
        return surface;
    }
    cairo_surface_t* opaque =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
    static const cairo_user_data_key_t kDecoded{};
    if (cairo_surface_status(opaque) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(opaque, &kDecoded, surface, [](void* decoded) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(decoded));
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(opaque);
        return surface;
    }
    return opaque;
}

}  // namespace

std::shared_ptr<ImageCache> ImageCache::shared() {
    static std::weak_ptr<ImageCache> current;
    auto cache = current.lock();
    if (!cache) {
        cache = std::make_shared<ImageCache>();
        current = cache;
    }
    return cache;
}

ImageCache::~ImageCache() {
    for (auto& [path, entry] : files_) {
        if (entry.surface) cairo_surface_destroy(entry.surface);
    }
    for (auto& [image, entry] : data_) {
        if (entry.surface) cairo_surface_destroy(entry.surface);
    }
}

cairo_surface_t* ImageCache::decodeFile(const std::string& path) {
    return opaqueWhenItIs(checked(cairo_image_surface_create_from_png(path.c_str())));
}

cairo_surface_t* ImageCache::decodeData(const std::string& bytes) {
    Reader reader{&bytes};
    return opaqueWhenItIs(checked(cairo_image_surface_create_from_png_stream(readChunk, &reader)));
}

cairo_surface_t* ImageCache::wrapBitmap(const ui::Image::Bitmap& bitmap) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
    if (stride != bitmap.width * 4) return nullptr;
    // Cairo only reads a source surface, so the shared pixels stay as they are; an opaque
    // picture is read as one, its alpha bytes ignored.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data()));
    cairo_format_t format = allOpaque(data, bitmap.width, bitmap.height, stride)
                                ? CAIRO_FORMAT_RGB24
                                : CAIRO_FORMAT_ARGB32;
    return checked(
        cairo_image_surface_create_for_data(data, format, bitmap.width, bitmap.height, stride));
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

void ImageCache::makeRoomForFile(size_t room) {
    while (!files_.empty() && fileBytes_ + room > kFileBudgetBytes) {
        auto oldest = files_.begin();
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        // A surface still drawn from holds its own reference until cairo lets it go.
        if (oldest->second.surface) cairo_surface_destroy(oldest->second.surface);
        fileBytes_ -= oldest->second.bytes;
        files_.erase(oldest);
    }
}

cairo_surface_t* ImageCache::surfaceFor(const ui::ImagePtr& image) {
    if (!image) return nullptr;
    if (!image->file().empty()) {
        std::string path = image->file().string();
        if (auto it = files_.find(path); it != files_.end()) {
            it->second.lastUse = ++uses_;
            return it->second.surface;
        }
        cairo_surface_t* surface = decodeFile(path);
        size_t bytes = surface ? static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                                     static_cast<size_t>(cairo_image_surface_get_height(surface))
                               : 0;
        makeRoomForFile(bytes);
        files_[path] = {surface, bytes, ++uses_};
        fileBytes_ += bytes;
        return surface;
    }
    const auto& bitmap = image->bitmap();
    if (image->data().empty() && !bitmap) return nullptr;
    if (auto it = data_.find(image.get()); it != data_.end()) {
        // The same address may belong to a new image once the old one is gone.
        if (it->second.image.lock() == image) return it->second.surface;
        if (it->second.surface) cairo_surface_destroy(it->second.surface);
        data_.erase(it);
    }
    forgetGoneImages();
    cairo_surface_t* surface = bitmap ? wrapBitmap(*bitmap) : decodeData(image->data());
    data_[image.get()] = {image, surface, bitmap};
    return surface;
}

}  // namespace render
