/*
 * Resizes a picked picture and turns it into the base64 JPEG text that the portrait upload sends.
 * Both steps go through a bitmap made by the media module.
 */
#include "core/account/PortraitImage.h"

#include "foundation/Digest.h"
#include "media/ImageRedrawing.h"
#include "media/JpegEncoder.h"

namespace PortraitImage {

ui::ImagePtr imageWithImageScaledToSize(const ui::Image& image, int width, int height) {
    auto bitmap = media::redraw(image, width, height);
    // A failed redraw gives a null pointer rather than an empty image.
    return bitmap ? ui::Image::fromBitmap(bitmap) : nullptr;
}

std::optional<std::string> jpegBase64(const ui::Image& image) {
    auto bitmap = media::bitmapOf(image);
    if (!bitmap) return std::nullopt;
    auto jpeg = media::JpegEncoder::encode(*bitmap, kJpegQuality);
    if (!jpeg) return std::nullopt;
    return foundation::Digest::base64EncodeLines(*jpeg, 64, "\r\n");
}

}  // namespace PortraitImage
