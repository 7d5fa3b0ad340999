#pragma once

#include <optional>
#include <string_view>

#include "camera/Frame.h"

namespace camera {

// Draws a text as a QR code (libqrencode, error correction level M) in the middle of a white
// frame, as a camera held over a printed code would see it: black modules, the quiet zone of
// four modules around them, each module as many whole pixels wide as fit.
class QrCodeDrawing {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;
    static constexpr int kQuietZone = 4;

    // None when the text does not fit in a QR code, or the code not in the frame.
    static std::optional<Frame> draw(std::string_view text, int width = kDefaultWidth,
                                     int height = kDefaultHeight);
};

}  // namespace camera
