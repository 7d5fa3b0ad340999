/*
 * Gets the pixels of a ui::Image from whichever form it holds and resamples them with cairo into a
 * new bitmap of a given size. bitmapOf tries the decoded bitmap first, then the in-memory bytes,
 * then the file, read up to the image file limit. redraw wraps the source and a zeroed result
 * bitmap as cairo surfaces and paints one into the other.
 */
#include "media/ImageRedrawing.h"

#include <cairo.h>

#include "foundation/Files.h"
#include "web/ImageDecoder.h"

namespace media {

using Bitmap = ui::Image::Bitmap;

std::shared_ptr<const Bitmap> bitmapOf(const ui::Image& image) {
    if (image.bitmap()) return image.bitmap();
    if (!image.data().empty()) return web::ImageDecoder::decodeBitmap(image.data());
    if (!image.file().empty()) {
        auto bytes = foundation::Files::read(image.file(), ui::Image::kMaxFileBytes);
        if (bytes) return web::ImageDecoder::decodeBitmap(*bytes);
    }
    return nullptr;
}

std::shared_ptr<const Bitmap> redraw(const ui::Image& image, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto source = bitmapOf(image);
    if (!source || source->width <= 0 || source->height <= 0) return nullptr;

    // The bitmap's words are cairo's ARGB32 as they are: premultiplied, native-endian.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(source->pixels.data()));
    cairo_surface_t* from = cairo_image_surface_create_for_data(
        pixels, CAIRO_FORMAT_ARGB32, source->width, source->height, source->width * 4);
    auto out = std::make_shared<Bitmap>();
    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    cairo_surface_t* to =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out->pixels.data()),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(to);
    // Separate factors per axis stretch the picture without keeping its proportions: 100 x 50
    // drawn into 200 x 200 scales x by 2 and y by 4.
    cairo_scale(cr, static_cast<double>(width) / source->width,
                static_cast<double>(height) / source->height);
    cairo_set_source_surface(cr, from, 0, 0);
    // Pad the edges so a stretched picture does not fade into its border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushing makes sure cairo's drawing is in the result's pixels before they are handed out.
    cairo_surface_flush(to);
    bool ok = cairo_surface_status(to) == CAIRO_STATUS_SUCCESS &&
              cairo_surface_status(from) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
    if (!ok) return nullptr;
    return out;
}

}  // namespace media
