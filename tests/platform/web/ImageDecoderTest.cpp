#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "PictureFiles.h"
#include "web/ImageDecoder.h"
#include "web/ImageMemoryCache.h"

using web::ImageDecoder;

// AddressSanitizer's allocation hooks, in the tests' build; without the sanitizer they are
// missing and the test that watches allocations is skipped.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace {

std::atomic<size_t> largestAllocation{0};

void noteAllocation(const volatile void*, size_t size) {
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

void noteFree(const volatile void*) {}

}  // namespace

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
    // Whose pixel count does not even fit in 64 bits.
    std::string widestPng = png;
    widestPng.replace(16, 8, 8, '\xFF');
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
        {"png claiming 2^32 - 1 pixels each way", widestPng},
        {"jpeg claiming to be huge", hugeJpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ImageDecoder::decode(c.bytes));
    }
}

// libpng allocates a chunk as long as its header says before reading it: a picture of a few
// bytes whose text chunk claims 1.6 GB must be refused before that.
TEST(ImageDecoderTest, APngChunkLongerThanThePictureIsRefusedUnallocated) {
    if (!__sanitizer_install_malloc_and_free_hooks) {
        GTEST_SKIP() << "needs AddressSanitizer's allocation hooks";
    }
    static const bool watching =
        __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
    ASSERT_TRUE(watching);
    std::string png = pngOf(8, 8, 1, 2, 3);
    size_t end = png.rfind("IEND");
    ASSERT_NE(end, std::string::npos);
    png.insert(end - 4, std::string("\x63\x00\x00\x00tEXtdate\0", 13));
    largestAllocation = 0;
    EXPECT_FALSE(ImageDecoder::decode(png));
    EXPECT_LT(largestAllocation.load(), size_t{64} << 20);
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
