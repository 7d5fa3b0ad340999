/*
 * Encodes a premultiplied ARGB bitmap as baseline JPEG through libjpeg's memory destination.
 * encode checks the bitmap's shape and maps quality onto libjpeg's scale. encodeInto then feeds
 * the compressor one scanline at a time, converting each row to RGB over white in a buffer the
 * caller owns. Any libjpeg failure long-jumps back into encodeInto, which then returns false.
 */
#include "media/JpegEncoder.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <vector>

#include "web/JpegFailure.h"

namespace media {

namespace {

// Premultiplied ARGB words to RGB bytes over white.
void toRgbOverWhite(const uint32_t* pixels, int width, unsigned char* row) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = pixels[x];
        unsigned alpha = p >> 24;
        // With premultiplied color, compositing over white adds 255 - alpha to each channel.
        // Half-transparent red (alpha 128, red 128) gives red 255 and green and blue 127.
        unsigned rest = 255 - alpha;
        // The minimum keeps a channel larger than its alpha from going past 255.
        row[3 * x + 0] = static_cast<unsigned char>(std::min(255u, ((p >> 16) & 0xFF) + rest));
        row[3 * x + 1] = static_cast<unsigned char>(std::min(255u, ((p >> 8) & 0xFF) + rest));
        row[3 * x + 2] = static_cast<unsigned char>(std::min(255u, (p & 0xFF) + rest));
    }
}

// Encodes into a buffer libjpeg allocates (the caller frees it). No object with a destructor
// lives in this frame, so the long jump that libjpeg's failures take back here skips none.
bool encodeInto(const ui::Image::Bitmap* bitmap, int quality, unsigned char* row,
                unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    web::JpegFailure failure;
    info.err = &failure.manager;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(bitmap->width);
    info.image_height = static_cast<JDIMENSION>(bitmap->height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        toRgbOverWhite(bitmap->pixels.data() + static_cast<size_t>(info.next_scanline) *
                                                   static_cast<size_t>(bitmap->width),
                       bitmap->width, row);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<std::string> JpegEncoder::encode(const ui::Image::Bitmap& bitmap, double quality) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() !=
            static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
        return std::nullopt;
    }
    // A quality of 0.75 gives 75. Values outside 0 to 1 are clamped first, and a result of 0 is
    // raised to 1 below, libjpeg's lowest quality.
    int scale = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    // The row buffer lives in this frame, outside the one the long jump returns to.
    std::vector<unsigned char> row(static_cast<size_t>(bitmap.width) * 3);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = encodeInto(&bitmap, std::max(1, scale), row.data(), &buffer, &size);
    std::optional<std::string> bytes;
    if (ok && buffer) bytes.emplace(reinterpret_cast<const char*>(buffer), size);
    // libjpeg's memory destination allocates the buffer with malloc, so it is released with free;
    // free does nothing when the buffer is still null.
    std::free(buffer);
    return bytes;
}

}  // namespace media
