#pragma once

#include <vector>

#include "camera/BarcodeSymbol.h"
#include "camera/Frame.h"

namespace camera {

// Finds the codes in a frame with zbar's image scanner, every kind of code it knows enabled (its
// defaults), a QR code's bytes handed on as printed (UTF-8 text stays UTF-8). One decoder
// serves one thread at a time; make one per thread.
class BarcodeDecoder {
public:
    BarcodeDecoder();
    ~BarcodeDecoder();
    BarcodeDecoder(const BarcodeDecoder&) = delete;
    BarcodeDecoder& operator=(const BarcodeDecoder&) = delete;

    // The codes found, in the decoder's order; none for an invalid frame.
    std::vector<BarcodeSymbol> decode(const Frame& frame);

private:
    struct Scanner;
    Scanner* scanner_;
};

}  // namespace camera
