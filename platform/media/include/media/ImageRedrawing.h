#pragma once

#include <memory>

#include "ui/Image.h"

namespace media {

// The pixels of a picture, whatever holds them: its decoded bitmap, or its PNG or JPEG bytes or
// file decoded now. None for a picture without pixels (a blank one) or bytes that do not
// decode.
std::shared_ptr<const ui::Image::Bitmap> bitmapOf(const ui::Image& image);

// The picture drawn into a new bitmap of exactly `width` x `height` pixels, stretched to fill
// it whatever its own proportions, smoothly filtered. None when the picture has no pixels or
// the size is not positive.
std::shared_ptr<const ui::Image::Bitmap> redraw(const ui::Image& image, int width, int height);

}  // namespace media
