/*
 * Holds a picture drawn at a given scale as a cairo ARGB32 image surface, and moves it between
 * memory and PNG files. The snapshot is empty when no surface could be made. Sizes in points
 * become pixel counts through pixelsFor, which the renderer also uses to tell whether a kept
 * snapshot still fits. Pixels are stored premultiplied, so reading one back and writing a PNG both
 * divide each colour by alpha.
 */
#include "render/Snapshot.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SnapshotSurface.h"

namespace render {

namespace {

// cairo's largest image side.
constexpr double kMaxPixels = 32767;

// Rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. alpha must not be
// zero, and callers handle alpha 0 on its own; the cap at 255 holds when a channel exceeds its
// alpha.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// Writes premultiplied ARGB rows as an 8-bit RGBA PNG, as cairo would, but compressed for
// speed: a window's snapshot is written in a few milliseconds rather than tens. Answers the
// problem, empty when it went well.
std::string writeRgbaPng(std::FILE* out, int width, int height, const unsigned char* data,
                         int stride) {
    // libpng reports errors by jumping back to the setjmp below, so no error callbacks are given.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    // setjmp answers non-zero when a later libpng call fails; both structs are then freed, and
    // removing the file is left to the caller.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "the PNG encoder failed";
    }
    png_init_io(png, out);
    // The fastest zlib level and one fixed SUB filter trade file size for speed.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows lie stride bytes apart, which may be more than width * 4.
        const auto* pixels =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = pixels[x];
            uint32_t alpha = argb >> 24;
            uint8_t* rgba = &row[static_cast<size_t>(x) * 4];
            // Fully transparent pixels are written as transparent black, and opaque ones need no
            // division.
            if (alpha == 0) {
                rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
            } else if (alpha == 255) {
                rgba[0] = static_cast<uint8_t>(argb >> 16);
                rgba[1] = static_cast<uint8_t>(argb >> 8);
                rgba[2] = static_cast<uint8_t>(argb);
                rgba[3] = 255;
            } else {
                rgba[0] = unpremultiply((argb >> 16) & 0xff, alpha);
                rgba[1] = unpremultiply((argb >> 8) & 0xff, alpha);
                rgba[2] = unpremultiply(argb & 0xff, alpha);
                rgba[3] = static_cast<uint8_t>(alpha);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

Snapshot::Snapshot() = default;

int Snapshot::pixelsFor(double points, double scale) {
    // The epsilon keeps a product that floating point lifts just past a whole number, such as
    // 20.0000001, from gaining a pixel; 10.3 points at scale 2 give ceil(20.6) = 21.
    double pixels = std::ceil(points * scale - 1e-6);
    // Nothing (and no overflow) for sizes cairo cannot hold, negative ones or NaN.
    if (!(pixels > 0) || pixels > kMaxPixels) return 0;
    return static_cast<int>(pixels);
}

// A scale that is not positive falls back to 1. With no pixels on either side, or a failed
// allocation, surface_ stays null.
Snapshot::Snapshot(ui::Size size, double scale) : scale_(scale > 0 ? scale : 1) {
    int width = pixelsFor(size.width, scale_);
    int height = pixelsFor(size.height, scale_);
    if (width == 0 || height == 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);  // out of memory: an empty picture
        return;
    }
    surface_ = std::make_unique<Surface>(surface);
}

Snapshot::~Snapshot() = default;
Snapshot::Snapshot(Snapshot&& other) noexcept = default;
Snapshot& Snapshot::operator=(Snapshot&& other) noexcept = default;

bool Snapshot::isEmpty() const {
    return !surface_;
}

int Snapshot::pixelWidth() const {
    return surface_ ? cairo_image_surface_get_width(surface_->surface) : 0;
}

int Snapshot::pixelHeight() const {
    return surface_ ? cairo_image_surface_get_height(surface_->surface) : 0;
}

ui::Size Snapshot::size() const {
    // Pixel counts are rounded up, so this can exceed the size asked for: 10.3 points at scale 2
    // give 21 pixels, which is 10.5 points.
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

const unsigned char* Snapshot::data() const {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_->surface);
    return cairo_image_surface_get_data(surface_->surface);
}

int Snapshot::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_->surface) : 0;
}

Pixel Snapshot::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {};
    uint32_t argb;
    // Each pixel is one native 32-bit word with alpha in the top byte; memcpy reads it without
    // assuming the address is aligned.
    std::memcpy(&argb, data() + static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4, 4);
    uint32_t a = argb >> 24;
    if (a == 0) return {};
    return {unpremultiply((argb >> 16) & 0xff, a), unpremultiply((argb >> 8) & 0xff, a),
            unpremultiply(argb & 0xff, a), static_cast<uint8_t>(a)};
}

Pixel Snapshot::pixelAtPoint(ui::Point point) const {
    // Flooring maps point 1.5 at scale 2 to pixel 3, and a negative coordinate to a negative
    // pixel, which pixel answers with an empty Pixel.
    return pixel(static_cast<int>(std::floor(point.x * scale_)),
                 static_cast<int>(std::floor(point.y * scale_)));
}

foundation::Result<void> Snapshot::writePng(const std::filesystem::path& file) const {
    if (!surface_) return foundation::Error{file.string(), 0, "nothing was drawn"};
    cairo_surface_flush(surface_->surface);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return foundation::Error{file.string(), 0,
                                 std::string("cannot write PNG: ") + std::strerror(errno)};
    }
    std::string problem = writeRgbaPng(out, pixelWidth(), pixelHeight(), data(), stride());
    // A failed close can lose buffered bytes, but it counts only when encoding went well, so the
    // first problem is the one reported.
    if (std::fclose(out) != 0 && problem.empty()) problem = std::strerror(errno);
    if (!problem.empty()) {
        std::error_code ignored;
        // The partly written file is removed, and a failure to remove it is ignored so that the
        // write's own error is returned.
        std::filesystem::remove(file, ignored);
        return foundation::Error{file.string(), 0, "cannot write PNG: " + problem};
    }
    return {};
}

foundation::Result<Snapshot> Snapshot::readPng(const std::filesystem::path& file, double scale) {
    // cairo gives back an error surface rather than null, so a failure shows in its status, and
    // that surface must still be destroyed.
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    cairo_status_t status = cairo_surface_status(read);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(read);
        std::string reason = status == CAIRO_STATUS_FILE_NOT_FOUND ? "no such file"
                             : status == CAIRO_STATUS_READ_ERROR   ? "not a PNG file"
                                                                   : cairo_status_to_string(status);
        return foundation::Error{file.string(), 0, reason};
    }
    Snapshot snapshot;
    snapshot.scale_ = scale > 0 ? scale : 1;
    if (cairo_image_surface_get_format(read) == CAIRO_FORMAT_ARGB32) {
        snapshot.surface_ = std::make_unique<Surface>(read);
        return snapshot;
    }
    // Other formats (no alpha, grey) are painted into ARGB so pixels read one way.
    cairo_surface_t* argb =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(read),
                                   cairo_image_surface_get_height(read));
    // Painting with the default OVER operator onto the new, cleared surface copies the image, and
    // formats without alpha come out opaque.
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, read, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(read);
    snapshot.surface_ = std::make_unique<Surface>(argb);
    return snapshot;
}

}  // namespace render
