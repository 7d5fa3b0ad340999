#pragma once

#include <vector>

#include "camera/BarcodeSymbol.h"
#include "camera/Frame.h"

namespace camera {

// Which codes a decoder looks for: every kind zbar knows (its default), or QR codes alone. A
// reader that only ever takes QR codes spends most of a frame's time on the bar-code decoders
// otherwise, which also find false bar codes in the noise of a camera picture.
enum class BarcodeKinds { All, QrCodeOnly };

// Finds the codes in a frame with zbar's image scanner, reading every line of the frame, a QR
// code's bytes handed on as printed (UTF-8 text stays UTF-8). One decoder serves one thread at a
// time; make one per thread.
class BarcodeDecoder {
public:
    explicit BarcodeDecoder(BarcodeKinds kinds = BarcodeKinds::All);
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
