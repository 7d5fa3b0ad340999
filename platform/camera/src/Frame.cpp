/*
 * Converts between camera frames of grey bytes and ARGB bitmaps for decoding pictures and drawing
 * previews.
 */
#include "camera/Frame.h"

namespace camera {

Frame Frame::fromBitmap(const ui::Image::Bitmap& bitmap) {
    Frame frame;
    size_t count = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels.size() != count) return frame;
    frame.width = bitmap.width;
    frame.height = bitmap.height;
    frame.luma.resize(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = bitmap.pixels[i];
        // Premultiplied: a see-through pixel shows the white paper behind it.
        unsigned paper = 255 - ((p >> 24) & 0xFF);
        unsigned r = ((p >> 16) & 0xFF) + paper;
        unsigned g = ((p >> 8) & 0xFF) + paper;
        unsigned b = (p & 0xFF) + paper;
        // The weights add up to 1000, so white (255,255,255) gives 255; the clamp catches channels
        // pushed past 255 by the added paper.
        unsigned y = (299 * r + 587 * g + 114 * b) / 1000;
        frame.luma[i] = static_cast<uint8_t>(y > 255 ? 255 : y);
    }
    return frame;
}

std::shared_ptr<const ui::Image::Bitmap> Frame::toBitmap() const {
    if (!isValid()) return nullptr;
    auto bitmap = std::make_shared<ui::Image::Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.resize(luma.size());
    for (size_t i = 0; i < luma.size(); ++i) {
        uint32_t y = luma[i];
        // Opaque alpha with the grey level in all three channels.
        bitmap->pixels[i] = 0xFF000000u | (y << 16) | (y << 8) | y;
    }
    return bitmap;
}

}  // namespace camera
