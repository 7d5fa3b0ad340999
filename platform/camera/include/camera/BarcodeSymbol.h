#pragma once

#include <string>

namespace camera {

// One code found in a frame: its kind as the decoder names it ("QR-Code", "EAN-13", ...) and
// the text it carries, as decoded (a QR code's bytes as UTF-8 where they are text).
struct BarcodeSymbol {
    std::string type;
    std::string data;

    bool operator==(const BarcodeSymbol&) const = default;
};

}  // namespace camera
