#include <gtest/gtest.h>

#include <cstdlib>

#include "PictureFiles.h"
#include "web/ImageDecoder.h"
#include "web/ImageMemoryCache.h"

using web::ImageDecoder;

TEST(ImageDecoderTest, PngAndJpegBecomePixels) {
    struct Case {
        std::string name;
        std::string bytes;
        int width, height;
        Channels expected;
        int tolerance;
    };
    const std::vector<Case> cases = {
        {"png", pngOf(6, 4, 200, 40, 10), 6, 4, {255, 200, 40, 10}, 0},
        {"png, half transparent", pngOf(2, 2, 255, 0, 0, 128), 2, 2, {128, 128, 0, 0}, 1},
        {"jpeg", jpegOf(16, 8, 30, 60, 220), 16, 8, {255, 30, 60, 220}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = ImageDecoder::decodeBitmap(c.bytes);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width, c.width);
        EXPECT_EQ(bitmap->height, c.height);
        ASSERT_EQ(bitmap->pixels.size(), static_cast<size_t>(c.width * c.height));
        Channels got = channelsOf(bitmap->pixels[bitmap->pixels.size() / 2]);
        EXPECT_NEAR(got.a, c.expected.a, c.tolerance);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
    }
    auto twice = ImageDecoder::decode(pngOf(40, 20, 0, 0, 0), 2);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->size(), (ui::Size{20, 10}));
}

TEST(ImageDecoderTest, BrokenOrHugePicturesGiveNone) {
    std::string png = pngOf(8, 8, 1, 2, 3);
    std::string jpeg = jpegOf(8, 8, 1, 2, 3);
    std::string hugePng = png;
    hugePng[16] = hugePng[20] = '\x7F';  // IHDR width and height past two thousand million
    std::string hugeJpeg = jpeg;
    // The frame header (FFC0): precision, then height and width, two bytes each.
    size_t frame = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    hugeJpeg[frame + 5] = hugeJpeg[frame + 7] = '\x7F';
    struct Case {
        std::string name, bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"text", "<html>not a picture</html>"},
        {"png cut short", png.substr(0, png.size() / 2)},
        {"png header only", png.substr(0, 33)},
        {"jpeg cut short", jpeg.substr(0, 40)},
        {"jpeg signature only", "\xFF\xD8\xFF"},
        {"png claiming to be huge", hugePng},
        {"jpeg claiming to be huge", hugeJpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ImageDecoder::decode(c.bytes));
    }
}

TEST(ImageMemoryCacheTest, ThePictureUsedLongestAgoGoesFirst) {
    auto picture = [](int side) {
        auto bitmap = std::make_shared<ui::Image::Bitmap>();
        bitmap->width = bitmap->height = side;
        bitmap->pixels.assign(static_cast<size_t>(side * side), 0);
        return ui::Image::fromBitmap(bitmap);
    };
    web::ImageMemoryCache cache(3 * 400);  // three 10 x 10 pictures
    cache.insert("a", picture(10));
    cache.insert("b", picture(10));
    cache.insert("c", picture(10));
    EXPECT_TRUE(cache.find("a"));  // a is fresh again, b is the oldest
    cache.insert("d", picture(10));
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("a") && cache.find("c") && cache.find("d"));
    cache.insert("big", picture(30));  // alone over the limit, it stays
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_TRUE(cache.find("big"));
    cache.clear();
    EXPECT_EQ(cache.cost(), 0u);
}
