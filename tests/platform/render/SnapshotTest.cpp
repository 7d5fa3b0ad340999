/*
 * Writes a rendered snapshot to a PNG and reads it back, then checks how reading and writing fail
 * and how pixel lookup treats coordinates outside the picture.
 */
#include <fstream>

#include "RenderTestSupport.h"

using ui::Color;

class SnapshotTest : public RenderTest {};

TEST_F(SnapshotTest, APngWrittenReadsBackWithTheSamePixels) {
    auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 30, 20));
    root->setBackgroundColor(Color::rgb(10, 120, 240));
    auto half = std::make_shared<ui::View>(ui::Rect(0, 0, 15, 20));
    half->setBackgroundColor(Color::rgb(250, 250, 0, 0.5));
    root->addSubview(half);
    auto drawn = render::Renderer().draw(*root);
    auto path = scratch / "shot.png";
    auto written = drawn.writePng(path);
    ASSERT_TRUE(written.ok()) << written.error().describe();

    auto read = render::Snapshot::readPng(path);
    ASSERT_TRUE(read.ok()) << read.error().describe();
    // The default scale is 2, so 30 points become 60 pixels, while size() stays in points.
    EXPECT_EQ(read->pixelWidth(), 60);
    EXPECT_EQ(read->size(), (ui::Size{30, 20}));
    for (ui::Point p : {ui::Point{5, 5}, ui::Point{25, 15}}) {
        // One point is inside the half-transparent overlay and one outside it, each allowed 1 per
        // channel.
        EXPECT_TRUE(near(read->pixelAtPoint(p), drawn.pixelAtPoint(p), 1));
    }
}

TEST_F(SnapshotTest, ReadingAndWritingFailWithTheFileAndAReason) {
    auto missing = render::Snapshot::readPng(scratch / "none.png");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (scratch / "none.png").string());
    EXPECT_EQ(missing.error().reason, "no such file");

    auto text = scratch / "text.png";
    // Text saved under a .png name makes the read fail on content rather than on a missing file.
    std::ofstream(text) << "not a picture";
    auto notPng = render::Snapshot::readPng(text);
    ASSERT_FALSE(notPng.ok());
    EXPECT_FALSE(notPng.error().reason.empty());

    render::Snapshot picture({4, 4}, 2);
    auto unwritable = picture.writePng(scratch / "no-such-folder" / "x.png");
    ASSERT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.error().describe().find("x.png"), std::string::npos);
}

TEST_F(SnapshotTest, PixelsOutsideThePictureAreTransparent) {
    render::Snapshot picture({10, 10}, 2);
    EXPECT_EQ(picture.pixel(-1, 0), render::Pixel{});
    EXPECT_EQ(picture.pixel(20, 0), render::Pixel{});
    // At scale 2, point x 10 is pixel 20, one past the last column of a 20-pixel-wide picture.
    EXPECT_EQ(picture.pixelAtPoint({10, 5}), render::Pixel{});
    // A row holds at least 20 pixels of 4 bytes, which is 80 bytes.
    EXPECT_EQ(picture.stride() >= 80, true);
    EXPECT_NE(picture.data(), nullptr);
}
