// Pictures from the network (web::ImageDecoder, PNG and JPEG) and the toolkit's reading of a
// PNG's size from downloaded bytes (ui::Image::fromData): a small file may claim any size.
#include "web/ImageDecoder.h"
#include "FuzzTarget.h"
#include "ui/Image.h"

QUORIN_FUZZ_TARGET(ImageDecoder) {
    auto bitmap = web::ImageDecoder::decodeBitmap(input);
    if (bitmap) {
        fuzz::check(bitmap->width > 0 && bitmap->height > 0, "a picture has pixels");
        fuzz::check(
            static_cast<long long>(bitmap->width) * bitmap->height <= web::ImageDecoder::kMaxPixels,
            "no picture is larger than the limit");
        fuzz::check(bitmap->pixels.size() ==
                        static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height),
                    "one pixel for each place");
        fuzz::check(web::ImageDecoder::isPng(input) || web::ImageDecoder::isJpeg(input),
                    "only PNG and JPEG are pictures");
        auto image = web::ImageDecoder::decode(input, 2);
        fuzz::check(image && image->size().width * 2 == bitmap->width,
                    "a picture at twice the scale");
    }
    if (auto image = ui::Image::fromData(std::string(input))) {
        fuzz::check(image->size().width > 0 && image->size().height > 0, "a PNG has a size");
    }
}
