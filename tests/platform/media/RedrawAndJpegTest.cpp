/*
 * Tests media::redraw, which stretches a picture's pixels to an exact width and height, along with
 * media::bitmapOf and JpegEncoder, whose output is decoded back with web::ImageDecoder. Pictures
 * come from a hand-built three-by-two bitmap, from PNG bytes made with cairo, or from a file on
 * disk. at() reads one pixel, and near() compares channel by channel with some slack for filtering
 * and JPEG loss.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "TestFolders.h"
#include "media/ImageRedrawing.h"
#include "media/JpegEncoder.h"
#include "web/ImageDecoder.h"

using Bitmap = ui::Image::Bitmap;

namespace {

// Pixels are 32-bit ARGB with alpha in the top byte, so kClear is fully transparent while the
// others are opaque.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kClear = 0x00000000;

// Three by two pixels, wider than high: red, green, blue over white, black and clear.
ui::ImagePtr fixture() {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = 3;
    bitmap->height = 2;
    // Stored row by row: the first three values are the top row.
    bitmap->pixels = {kRed, kGreen, kBlue, kWhite, kBlack, kClear};
    return ui::Image::fromBitmap(bitmap);
}

// A PNG file of one colour, as a picture file holds it.
std::string pngOf(int width, int height, double r, double g, double b) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// Row-major index y * width + x, widened to size_t before multiplying so that large bitmaps cannot
// overflow int.
uint32_t at(const Bitmap& bitmap, int x, int y) {
    return bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                         static_cast<size_t>(x)];
}

// Each channel within `slack` of the expected one.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int slack = 6) {
    // The shifts take alpha, red, green and blue in turn; for example, 0xFFFA0000 against kRed
    // differs by 5 in red only, within the default slack of 6.
    for (int shift : {24, 16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > slack) {
            return ::testing::AssertionFailure()
                   << std::hex << actual << " is not near " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(RedrawTest, APictureIsStretchedToExactlyTheSizeAsked) {
    auto redrawn = media::redraw(*fixture(), 512, 512);
    ASSERT_TRUE(redrawn);
    EXPECT_EQ(redrawn->width, 512);
    EXPECT_EQ(redrawn->height, 512);
    EXPECT_EQ(redrawn->pixels.size(), 512u * 512u);
    // Each source pixel now covers about 171 x 256: the middle of each patch keeps its colour.
    EXPECT_TRUE(near(at(*redrawn, 85, 128), kRed));
    EXPECT_TRUE(near(at(*redrawn, 256, 128), kGreen));
    EXPECT_TRUE(near(at(*redrawn, 426, 128), kBlue));
    EXPECT_TRUE(near(at(*redrawn, 85, 384), kWhite));
    // The transparent corner stays transparent, so redrawing keeps alpha.
    EXPECT_TRUE(near(at(*redrawn, 426, 384), kClear));
    // The edges are padded, not faded to nothing.
    EXPECT_TRUE(near(at(*redrawn, 0, 0), kRed));

    struct Case {
        int width, height;
        bool made;
    };
    for (const Case c :
         {Case{1, 1, true}, Case{7, 3, true}, Case{0, 5, false}, Case{5, -1, false}}) {
        auto made = media::redraw(*fixture(), c.width, c.height);
        EXPECT_EQ(static_cast<bool>(made), c.made) << c.width << " x " << c.height;
        if (made) {
            // For 7 x 3 that is 21 pixels.
            EXPECT_EQ(made->pixels.size(), static_cast<size_t>(c.width * c.height));
        }
    }
}

TEST(RedrawTest, PixelsComeFromABitmapBytesOrNothing) {
    auto fromPng = ui::Image::fromData(pngOf(4, 8, 0, 0, 1));
    ASSERT_TRUE(fromPng);
    auto redrawn = media::redraw(*fromPng, 16, 16);
    ASSERT_TRUE(redrawn);
    // A PNG's decoded pixels feed the redraw just as a bitmap's do.
    EXPECT_TRUE(near(at(*redrawn, 8, 8), kBlue));
    // A blank image has a size but no pixel source, so both calls come back empty.
    EXPECT_FALSE(media::redraw(*ui::Image::blank({10, 10}), 16, 16)) << "a blank has no pixels";
    EXPECT_FALSE(media::bitmapOf(*ui::Image::blank({10, 10})));
}

// A picture made from a file is read again when redrawn, up to the same picture limit as
// every other picture reader: a file that has grown past it since gives no pixels.
TEST(RedrawTest, AFileIsReadUpToThePictureLimit) {
    TemporaryFolder folder;
    std::string png = pngOf(4, 8, 0, 0, 1);
    auto file = folder.write("photo.png", png);
    auto image = ui::Image::fromFile(file);
    ASSERT_TRUE(image);
    ASSERT_TRUE(media::bitmapOf(*image));
    // Bytes after a PNG's end are never read by its decoder.
    folder.write("photo.png", png + std::string(ui::Image::kMaxFileBytes + 1 - png.size(), '\0'));
    EXPECT_FALSE(media::bitmapOf(*image));
    EXPECT_FALSE(media::redraw(*image, 16, 16));
}

TEST(JpegEncoderTest, EncodesAPictureThatDecodesBackWithTransparencyWhite) {
    auto redrawn = media::redraw(*fixture(), 512, 512);
    ASSERT_TRUE(redrawn);
    auto jpeg = media::JpegEncoder::encode(*redrawn, 1.0);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(web::ImageDecoder::isJpeg(*jpeg));
    // A JPEG ends with the end-of-image marker FF D9.
    EXPECT_EQ(jpeg->substr(jpeg->size() - 2), "\xFF\xD9");
    auto back = web::ImageDecoder::decodeBitmap(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 512);
    EXPECT_EQ(back->height, 512);
    EXPECT_TRUE(near(at(*back, 85, 128), kRed, 10));
    EXPECT_TRUE(near(at(*back, 256, 384), kBlack, 10));
    // The transparent pixel decodes as white, so the encoder lays transparency over white before
    // encoding.
    EXPECT_TRUE(near(at(*back, 426, 384), kWhite, 10)) << "JPEG has no transparency";
}

TEST(JpegEncoderTest, QualityOneKeepsMoreThanALowQuality) {
    auto noisy = std::make_shared<Bitmap>();
    noisy->width = noisy->height = 64;
    uint32_t seed = 12345;
    for (int i = 0; i < 64 * 64; ++i) {
        // A linear congruential step from a fixed seed gives the same noise on every run. seed >>
        // 8 keeps 24 bits for RGB, and the alpha is forced opaque.
        seed = seed * 1103515245u + 12345u;
        noisy->pixels.push_back(0xFF000000u | (seed >> 8));
    }
    auto best = media::JpegEncoder::encode(*noisy, 1.0);
    auto small = media::JpegEncoder::encode(*noisy, 0.1);
    ASSERT_TRUE(best && small);
    // Noise compresses badly, so quality 1.0 must take more bytes than 0.1.
    EXPECT_GT(best->size(), small->size());

    Bitmap wrong;
    wrong.width = 2;
    wrong.height = 2;
    wrong.pixels = {kRed};
    // The size claims four pixels but only one is given.
    EXPECT_FALSE(media::JpegEncoder::encode(wrong, 1.0)) << "pixels that do not match the size";
    // An empty bitmap has nothing to encode.
    EXPECT_FALSE(media::JpegEncoder::encode(Bitmap{}, 1.0));
}
