#include "camera/BarcodeDecoder.h"

#include <zbar.h>

#include "foundation/Log.h"
#include "foundation/SharedLibrary.h"

// zbar.h puts its C interface in namespace zbar when read as C++.
using namespace zbar;

namespace camera {

namespace {

// zbar's functions, looked up when a scanner is first made rather than linked: a run that never
// scans never maps zbar nor the video and X11 libraries it brings (over 1 MB of a start).
#define QUORIN_ZBAR_FUNCTIONS(X)     \
    X(zbar_image_scanner_create)     \
    X(zbar_image_scanner_destroy)    \
    X(zbar_image_scanner_set_config) \
    X(zbar_image_create)             \
    X(zbar_image_destroy)            \
    X(zbar_image_set_format)         \
    X(zbar_image_set_size)           \
    X(zbar_image_set_data)           \
    X(zbar_scan_image)               \
    X(zbar_image_first_symbol)       \
    X(zbar_symbol_next)              \
    X(zbar_symbol_get_data)          \
    X(zbar_symbol_get_data_length)   \
    X(zbar_symbol_get_type)          \
    X(zbar_get_symbol_name)

struct Zbar {
#define QUORIN_ZBAR_SLOT(name) decltype(&::zbar::name) name = nullptr;
    QUORIN_ZBAR_FUNCTIONS(QUORIN_ZBAR_SLOT)
#undef QUORIN_ZBAR_SLOT
};

// The functions, found once; null when zbar or one of them is missing (nothing is decoded).
const Zbar* zbarLibrary() {
    static const Zbar* found = []() -> const Zbar* {
        auto library = foundation::SharedLibrary::open("libzbar.so.0");
        if (!library) {
            foundation::log("barcode reader: {}", library.error().reason);
            return nullptr;
        }
        static Zbar functions;
#define QUORIN_ZBAR_BIND(name)                                    \
    if (!library->bind(functions.name, #name)) {                  \
        foundation::log("barcode reader: zbar has no {}", #name); \
        return nullptr;                                           \
    }
        QUORIN_ZBAR_FUNCTIONS(QUORIN_ZBAR_BIND)
#undef QUORIN_ZBAR_BIND
        return &functions;
    }();
    return found;
}

}  // namespace

struct BarcodeDecoder::Scanner {
    const Zbar* zbar = zbarLibrary();
    zbar_image_scanner_t* scanner = zbar ? zbar->zbar_image_scanner_create() : nullptr;
    explicit Scanner(BarcodeKinds kinds) {
        if (!scanner) return;
        if (kinds == BarcodeKinds::QrCodeOnly) {
            zbar->zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
            zbar->zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
        }
        // A QR code's bytes as printed: left to itself zbar guesses their encoding and reads
        // the UTF-8 of Chinese text as Shift JIS. The codes this reader serves are UTF-8.
        zbar->zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    }
    ~Scanner() {
        if (scanner) zbar->zbar_image_scanner_destroy(scanner);
    }
};

BarcodeDecoder::BarcodeDecoder(BarcodeKinds kinds) : scanner_(new Scanner(kinds)) {}

BarcodeDecoder::~BarcodeDecoder() {
    delete scanner_;
}

std::vector<BarcodeSymbol> BarcodeDecoder::decode(const Frame& frame) {
    std::vector<BarcodeSymbol> symbols;
    if (!frame.isValid() || !scanner_->scanner) return symbols;
    const Zbar* zbar = scanner_->zbar;
    zbar_image_t* image = zbar->zbar_image_create();
    zbar->zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar->zbar_image_set_size(image, static_cast<unsigned>(frame.width),
                              static_cast<unsigned>(frame.height));
    // The frame outlives the image: no cleanup handler, zbar only reads the bytes.
    zbar->zbar_image_set_data(image, frame.luma.data(), frame.luma.size(), nullptr);
    if (zbar->zbar_scan_image(scanner_->scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar->zbar_image_first_symbol(image); symbol;
             symbol = zbar->zbar_symbol_next(symbol)) {
            const char* data = zbar->zbar_symbol_get_data(symbol);
            unsigned length = zbar->zbar_symbol_get_data_length(symbol);
            symbols.push_back({zbar->zbar_get_symbol_name(zbar->zbar_symbol_get_type(symbol)),
                               data ? std::string(data, length) : std::string()});
        }
    }
    zbar->zbar_image_destroy(image);
    return symbols;
}

}  // namespace camera
