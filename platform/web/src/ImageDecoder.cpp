#include "web/ImageDecoder.h"

#include <cairo.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "web/JpegFailure.h"

namespace web {

namespace {

using Bitmap = ui::Image::Bitmap;

bool fits(long long width, long long height) {
    // Divided, not multiplied: a PNG header may claim 2^32 - 1 pixels each way.
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxPixels / height;
}

struct Reader {
    std::string_view bytes;
    size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Whether each chunk after the signature lies within the bytes, up to IEND. libpng takes a
// chunk's length at its word and allocates that much before reading it, so a picture of a few
// bytes claiming a chunk of 2 GB would cost 2 GB.
bool chunksWithinBytes(std::string_view bytes) {
    auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
        return value;
    };
    size_t at = 8;
    while (at < bytes.size()) {
        // Length, type, data, checksum.
        if (bytes.size() - at < 12 || word(at) > bytes.size() - at - 12) return false;
        bool end = bytes.substr(at + 4, 4) == "IEND";
        at += 12 + word(at);
        if (end) break;
    }
    return true;
}

std::shared_ptr<Bitmap> decodePng(std::string_view bytes) {
    auto size = ui::Image::pngPixelSize(bytes);
    if (!size || !fits(static_cast<long long>(size->width), static_cast<long long>(size->height)) ||
        !chunksWithinBytes(bytes)) {
        return nullptr;
    }
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        // Deep or grey pictures: drawn once onto premultiplied ARGB.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = argb;
        format = CAIRO_FORMAT_ARGB32;
    }
    cairo_surface_flush(surface);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bitmap->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        std::memcpy(row, data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                    static_cast<size_t>(width) * 4);
        // RGB24 leaves its top byte undefined: the picture is opaque.
        if (format == CAIRO_FORMAT_RGB24) {
            for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
        }
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

// Decodes into `out`; no object with a destructor lives in this frame, so the long jump that
// libjpeg's failures take back here skips none.
bool decodeJpegInto(const unsigned char* data, unsigned long size, Bitmap* out) {
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = &failure.manager;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!fits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Four bytes a pixel in the order a native 32-bit ARGB word has in memory, alpha opaque.
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->pixels.resize(static_cast<size_t>(info.output_width) * info.output_height);
    while (info.output_scanline < info.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(
            out->pixels.data() + static_cast<size_t>(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::shared_ptr<Bitmap> decodeJpeg(std::string_view bytes) {
    auto bitmap = std::make_shared<Bitmap>();
    if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<unsigned long>(bytes.size()), bitmap.get())) {
        return nullptr;
    }
    return bitmap;
}

}  // namespace

bool ImageDecoder::isPng(std::string_view bytes) {
    return bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
}

bool ImageDecoder::isJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::shared_ptr<const ui::Image::Bitmap> ImageDecoder::decodeBitmap(std::string_view bytes) {
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    return nullptr;
}

ui::ImagePtr ImageDecoder::decode(std::string_view bytes, double scale) {
    return ui::Image::fromBitmap(decodeBitmap(bytes), scale);
}

}  // namespace web
