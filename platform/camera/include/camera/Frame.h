#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Image.h"

namespace camera {

// One picture from the camera in grey levels: one byte a pixel (0 black, 255 white), row after
// row, as the barcode decoder reads it.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> luma;

    bool isValid() const {
        return width > 0 && height > 0 &&
               luma.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }

    // The grey levels of decoded pixels (premultiplied ARGB, as pictures decode).
    static Frame fromBitmap(const ui::Image::Bitmap& bitmap);
    // The frame as pixels a preview draws; null for an invalid frame.
    std::shared_ptr<const ui::Image::Bitmap> toBitmap() const;
};

}  // namespace camera
