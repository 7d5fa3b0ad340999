#pragma once

#include <memory>
#include <string_view>

#include "ui/Image.h"

namespace web {

// Turns PNG and JPEG bytes into pixels the renderer draws as they are. Safe on any thread, so
// pictures are decoded off the main thread. Anything else, a broken or cut-off file, a picture
// larger than kMaxPixels (a small file may claim a huge size) or a PNG chunk claiming more
// bytes than the file holds gives none, before anything of that size is allocated.
class ImageDecoder {
public:
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    static std::shared_ptr<const ui::Image::Bitmap> decodeBitmap(std::string_view bytes);
    // The picture at `scale` (2 for an "@2x" file: half as many points as pixels).
    static ui::ImagePtr decode(std::string_view bytes, double scale = 1);

    static bool isPng(std::string_view bytes);
    static bool isJpeg(std::string_view bytes);
};

}  // namespace web
