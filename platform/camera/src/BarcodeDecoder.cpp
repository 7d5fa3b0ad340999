#include "camera/BarcodeDecoder.h"

#include <zbar.h>

// zbar.h puts its C interface in namespace zbar when read as C++.
using namespace zbar;

namespace camera {

struct BarcodeDecoder::Scanner {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    explicit Scanner(BarcodeKinds kinds) {
        if (scanner && kinds == BarcodeKinds::QrCodeOnly) {
            zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
            zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
        }
        // A QR code's bytes as printed: left to itself zbar guesses their encoding and reads
        // the UTF-8 of Chinese text as Shift JIS. The codes this reader serves are UTF-8.
        if (scanner) zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    }
    ~Scanner() { zbar_image_scanner_destroy(scanner); }
};

BarcodeDecoder::BarcodeDecoder(BarcodeKinds kinds) : scanner_(new Scanner(kinds)) {}

BarcodeDecoder::~BarcodeDecoder() {
    delete scanner_;
}

std::vector<BarcodeSymbol> BarcodeDecoder::decode(const Frame& frame) {
    std::vector<BarcodeSymbol> symbols;
    if (!frame.isValid() || !scanner_->scanner) return symbols;
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(frame.width),
                        static_cast<unsigned>(frame.height));
    // The frame outlives the image: no cleanup handler, zbar only reads the bytes.
    zbar_image_set_data(image, frame.luma.data(), frame.luma.size(), nullptr);
    if (zbar_scan_image(scanner_->scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol;
             symbol = zbar_symbol_next(symbol)) {
            const char* data = zbar_symbol_get_data(symbol);
            unsigned length = zbar_symbol_get_data_length(symbol);
            symbols.push_back({zbar_get_symbol_name(zbar_symbol_get_type(symbol)),
                               data ? std::string(data, length) : std::string()});
        }
    }
    zbar_image_destroy(image);
    return symbols;
}

}  // namespace camera
