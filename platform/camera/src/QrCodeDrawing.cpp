/*
 * Draws a QR code into a white frame. libqrencode gives the module grid, each module's size is
 * chosen so the code plus its quiet zone fits the shorter side, and dark modules are filled as
 * black squares centred in the frame.
 */
#include "camera/QrCodeDrawing.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace camera {

std::optional<Frame> QrCodeDrawing::draw(std::string_view text, int width, int height) {
    if (width <= 0 || height <= 0 || text.size() > 7089) return std::nullopt;
    // Bytes as they are (UTF-8 stays UTF-8); any NUL inside is kept too.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
        QRcode_free);
    // libqrencode gives no code when the text cannot be encoded at this level.
    if (!code) return std::nullopt;
    int modules = code->width;
    int span = modules + 2 * kQuietZone;
    // For a 21-module code in 640×480: span 29, pixel 480/29 = 16, code 336 pixels wide, left 152
    // and top 72, leaving at least 64 white pixels (four modules) on every side.
    int pixel = std::min(width, height) / span;
    if (pixel < 1) return std::nullopt;

    // Starts all white, which also draws the quiet zone.
    Frame frame{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 255)};
    int left = (width - modules * pixel) / 2;
    int top = (height - modules * pixel) / 2;
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // The lowest bit of each module says dark.
            if ((code->data[row * modules + column] & 1) == 0) continue;
            for (int y = 0; y < pixel; ++y) {
                auto* line = frame.luma.data() +
                             static_cast<size_t>(top + row * pixel + y) * width + left +
                             column * pixel;
                std::fill(line, line + pixel, uint8_t{0});
            }
        }
    }
    return frame;
}

}  // namespace camera
