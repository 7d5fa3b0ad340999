/*
 * Tests how named pictures are found and sized, and how an ImageView places and replaces its
 * image. The fixture points Resources at a temporary folder made for each process and writes test
 * files into its images subfolder. pngHeader builds just the leading bytes the loader reads, so
 * every size comes from those bytes alone. Cases cover plain and @2x files, unreadable or
 * oversized files, a lookup retried after a miss, header parsing, content modes, and a downloaded
 * picture arriving for a URL the view has since left.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ControlsTestSupport.h"
#include "ui/ImageView.h"

using namespace ui;

namespace {

// The first bytes of a PNG: signature and IHDR with the given size (all the loader reads).
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width and height are written as four bytes each, most significant first; a width of 40
    // becomes 0, 0, 0, 40.
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

}  // namespace

class ImageTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The process id in the name keeps two test processes running at once from sharing, or
        // deleting, each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("ui-image-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "images");
        Resources::setDirectory(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ControlsTest::TearDown();
    }
    void write(const std::string& file, const std::string& bytes) {
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before the next lookup reads it.
        std::ofstream(folder / "images" / file, std::ios::binary) << bytes;
    }
    std::filesystem::path folder;
};

TEST_F(ImageTest, NamedImagesFindTheirFileAndSizeInPoints) {
    write("icon.png", pngHeader(40, 20));
    write("logo@2x.png", pngHeader(200, 88));
    write("both.png", pngHeader(10, 10));
    write("both@2x.png", pngHeader(20, 20));
    write("tile~iphone.png", pngHeader(30, 30));
    write("title@2x.png", pngHeader(64, 32));
    write("fake.png", "not a picture at all, just text");
    write("huge.png", pngHeader(10, 10));
    // resize_file pads the file with zero bytes after a valid header, so "huge" is refused for its
    // length alone.
    std::filesystem::resize_file(folder / "images" / "huge.png", Image::kMaxFileBytes + 1);
    struct Case {
        std::string name;
        bool found;
        Size size;
        double scale;
    };
    // "logo" exists only as @2x: 200 by 88 pixels at scale 2 gives 100 by 44 points. A name that
    // already ends in @2x is found as written and keeps that name, so 64 by 32 pixels become 32 by
    // 16 points.
    const std::vector<Case> cases = {
        {"icon", true, {40, 20}, 1},
        {"logo", true, {100, 44}, 2},
        {"both", true, {10, 10}, 2},  // the sharper file wins
        {"tile~iphone", true, {30, 30}, 1},
        {"title@2x", true, {32, 16}, 2},
        {"missing", false, {}, 0},
        {"fake", false, {}, 0},
        {"huge", false, {}, 0},  // larger than a picture file may be
        {"", false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Image::named(c.name);
        ASSERT_EQ(image != nullptr, c.found);
        if (!image) continue;
        // Sizes are in points, which is the pixel size divided by the scale.
        EXPECT_EQ(image->size(), c.size);
        EXPECT_EQ(image->scale(), c.scale);
        EXPECT_EQ(image->name(), c.name);
    }
}

TEST_F(ImageTest, AMissingImageIsLookedForAgain) {
    // The failed lookup is not remembered: once late.png exists the same name finds it, and two
    // later lookups return the same object.
    EXPECT_FALSE(Image::named("late"));
    write("late.png", pngHeader(5, 5));
    EXPECT_TRUE(Image::named("late"));
    EXPECT_EQ(Image::named("late"), Image::named("late"));
}

TEST_F(ImageTest, HeaderReadingRefusesWhatIsNotAPng) {
    EXPECT_EQ(Image::pngPixelSize(pngHeader(3, 4)), (Size{3, 4}));
    EXPECT_FALSE(Image::pngPixelSize(pngHeader(0, 4)));
    // The first 20 bytes hold the 8-byte signature, four more bytes, "IHDR" and the width, but not
    // the height.
    EXPECT_FALSE(Image::pngPixelSize(pngHeader(3, 4).substr(0, 20)));
    EXPECT_FALSE(Image::pngPixelSize("GIF89a........................"));
    // Scale 2 turns 8 by 8 pixels into 4 by 4 points.
    EXPECT_TRUE(Image::fromData(pngHeader(8, 8), 2));
    EXPECT_EQ(Image::fromData(pngHeader(8, 8), 2)->size(), (Size{4, 4}));
    EXPECT_FALSE(Image::fromData("<html>error</html>"));
}

TEST_F(ImageTest, ContentModesPlaceTheImage) {
    auto view = View::make<ImageView>(Rect(0, 0, 100, 50));
    view->setImage(Image::blank({20, 20}));
    struct Case {
        ContentMode mode;
        Rect expected;
    };
    // Take a 20 by 20 image in a 100 by 50 view. AspectFit scales by min(5, 2.5) = 2.5, giving 50
    // by 50 centred at x 25. AspectFill scales by 5, giving 100 by 100 centred at y −25. Center
    // keeps 20 by 20 at ((100 − 20) / 2, (50 − 20) / 2) = (40, 15).
    for (const auto& c : std::vector<Case>{{ContentMode::ScaleToFill, {0, 0, 100, 50}},
                                           {ContentMode::AspectFit, {25, 0, 50, 50}},
                                           {ContentMode::AspectFill, {0, -25, 100, 100}},
                                           {ContentMode::Center, {40, 15, 20, 20}}}) {
        view->setContentMode(c.mode);
        EXPECT_EQ(view->imageRect(), c.expected);
    }
}

TEST_F(ImageTest, DownloadedPictureReplacesThePlaceholderOnlyForItsUrl) {
    auto placeholder = Image::blank({10, 10}, "img-picture-1");
    auto photo = Image::blank({300, 200});
    auto view = View::make<ImageView>(Rect(0, 0, 100, 100));
    view->setImageUrl("http://host/a.png", placeholder);
    EXPECT_EQ(view->image(), placeholder);
    view->setImageUrl("http://host/b.png", placeholder);
    // The view has moved on to b.png, so an answer for a.png returns false and leaves the
    // placeholder in place.
    EXPECT_FALSE(view->deliverImage("http://host/a.png", photo));  // a stale answer
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(view->deliverImage("http://host/b.png", photo));
    EXPECT_EQ(view->image(), photo);
}
