#pragma once

#include <optional>
#include <string>

#include "ui/Image.h"

namespace media {

// Pictures as JPEG bytes (libjpeg). JPEG holds no transparency: what is transparent in the
// picture comes out white.
class JpegEncoder {
public:
    // `quality` from 0 (smallest) to 1 (best), as the phone platform gives it; libjpeg's scale
    // of 1 to 100 is that times 100. None for an empty bitmap or pixels that do not match its
    // size.
    static std::optional<std::string> encode(const ui::Image::Bitmap& bitmap, double quality);
};

}  // namespace media
