/*
 * Parses "#RRGGBB" or "#RRGGBBAA" hex text into a Color whose channels run from 0 to 1; alpha
 * stays opaque when it is not given.
 */
#include "ui/Color.h"

namespace ui {

std::optional<Color> Color::fromHex(const std::string& hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    unsigned value[4] = {0, 0, 0, 255};
    // Reads pair i from characters 1+2i and 2+2i: 7 characters give 3 pairs and 9 give 4.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        unsigned byte = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char c = hex[k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= c - '0';
            else if (c >= 'a' && c <= 'f')
                byte |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                byte |= c - 'A' + 10;
            else
                return std::nullopt;
        }
        value[i] = byte;
    }
    // For example "#FF8000" gives 1, 128/255 and 0, with alpha 1.
    return Color{value[0] / 255.0, value[1] / 255.0, value[2] / 255.0, value[3] / 255.0};
}

}  // namespace ui
