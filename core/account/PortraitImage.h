#pragma once

#include <optional>
#include <string>

#include "ui/Image.h"

// The portrait as the gateway takes it: the picked picture stretched to 512 x 512 pixels
// whatever its proportions, then JPEG at quality 1.0 in base64, in lines of 64 characters
// joined by CR LF.
namespace PortraitImage {

inline constexpr int kSide = 512;
inline constexpr double kJpegQuality = 1.0;

// The picture drawn into a new bitmap of exactly `width` x `height` pixels at scale 1; null
// when it has no pixels.
ui::ImagePtr imageWithImageScaledToSize(const ui::Image& image, int width, int height);

// The "img_binary" text of a picture; none when it has no pixels or does not encode.
std::optional<std::string> jpegBase64(const ui::Image& image);

}  // namespace PortraitImage
