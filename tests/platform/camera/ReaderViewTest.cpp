/*
 * Drives the shared camera against a barcode reader view. Frames delivered while a reader captures
 * show in its preview at once, and their codes are reported later on the main loop. A frame
 * arriving while another is decoded is dropped and counted, and stopping ends capture, reports and
 * the preview. Picture files read from a folder are shown one per interval of the run loop, only
 * while a reader captures, wrapping round the list.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "PlatformStateGuard.h"
#include "camera/BarcodeReaderView.h"
#include "camera/Camera.h"
#include "camera/QrCodeDrawing.h"
#include "foundation/RunLoop.h"

using camera::BarcodeReaderView;
using camera::BarcodeSymbol;
using camera::Camera;

namespace {

// Every report of the reader, as the texts of the symbols.
class Reports : public camera::BarcodeReaderViewDelegate, public ui::ScopedDelegate {
public:
    std::vector<std::vector<std::string>> texts;
    // The image reported with each set of symbols, compared with the preview's.
    std::vector<ui::ImagePtr> images;
    void readerViewDidReadSymbols(BarcodeReaderView&, const std::vector<BarcodeSymbol>& symbols,
                                  const ui::ImagePtr& image) override {
        std::vector<std::string> read;
        for (const auto& s : symbols) read.push_back(s.data);
        texts.push_back(read);
        images.push_back(image);
    }
};

camera::Frame code(const std::string& text) {
    // Dereferences the drawn frame, so only texts that can be drawn are passed here.
    return *camera::QrCodeDrawing::draw(text);
}

// Writes `frame` as a PNG file.
void writePng(const camera::Frame& frame, const std::filesystem::path& file) {
    auto bitmap = frame.toBitmap();
    // Bitmap pixels take four bytes each, as ARGB32 does, but surface rows may be padded to the
    // stride, so each row is copied on its own.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap->width, bitmap->height);
    // Cairo needs a flush before its data is written directly and mark_dirty afterwards, so that
    // it sees the new pixels.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap->height; ++y) {
        std::memcpy(data + y * stride, bitmap->pixels.data() + y * bitmap->width,
                    static_cast<size_t>(bitmap->width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    ASSERT_EQ(cairo_surface_write_to_png(surface, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

}  // namespace

class ReaderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        reader = std::make_shared<BarcodeReaderView>(ui::Rect(0, 0, 320, 400));
        reader->setReaderDelegate(&reports);
        // One folder per process id, emptied first so that files left by an earlier run do not
        // count.
        folder = std::filesystem::temp_directory_path() /
                 ("quorin-camera-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        reader->setReaderDelegate(nullptr);
        std::filesystem::remove_all(folder);
    }
    void settle() { ASSERT_TRUE(foundation::RunLoop::main().settle(10)); }

    PlatformStateGuard state;  // first made, last gone
    Reports reports;
    std::shared_ptr<BarcodeReaderView> reader;
    std::filesystem::path folder;
};

TEST_F(ReaderViewTest, ACapturingReaderShowsTheFrameAndReportsItsCodesOnTheMainLoop) {
    auto& camera = Camera::shared();
    // deliver reports whether a reader took the frame.
    EXPECT_FALSE(camera.deliver(code("too early"))) << "nobody captures yet";
    reader->start();
    EXPECT_EQ(camera.capturingReader(), reader);
    EXPECT_EQ(reader->describe().imageName, "camera");

    ASSERT_TRUE(camera.deliver(code(R"({"pid":"P1101","opr":"O_D"})")));
    ASSERT_TRUE(reader->previewView()->image()) << "the preview shows the frame at once";
    EXPECT_TRUE(reports.texts.empty()) << "the codes come later, on the main loop";
    settle();
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0], std::vector<std::string>{R"({"pid":"P1101","opr":"O_D"})"});
    EXPECT_EQ(reports.images[0], reader->previewView()->image());

    camera.deliver(camera::Frame{640, 480, std::vector<uint8_t>(640 * 480, 255)});
    settle();
    EXPECT_EQ(reports.texts.size(), 1u) << "a frame without a code reports nothing";
}

TEST_F(ReaderViewTest, OneFrameIsDecodedAtATimeAndNothingIsReportedOnceStopped) {
    auto& camera = Camera::shared();
    reader->start();
    camera.deliver(code("first"));
    camera.deliver(code("second"));  // while the first is being decoded
    settle();
    EXPECT_EQ(reports.texts, (std::vector<std::vector<std::string>>{{"first"}}));
    // The second frame is counted as dropped rather than queued.
    EXPECT_EQ(reader->droppedFrames(), 1u);

    // This frame is delivered and the reader stopped before the loop runs, so its decode result is
    // never reported.
    camera.deliver(code("late"));
    reader->stop();
    settle();
    EXPECT_EQ(reports.texts.size(), 1u) << "a frame decoded after the stop reports nothing";
    EXPECT_FALSE(camera.capturingReader());
    EXPECT_FALSE(reader->previewView()->image()) << "stopped, it shows black";
    EXPECT_FALSE(camera.deliver(code("after")));

    reader->start();
    camera.deliver(code("again"));
    settle();
    EXPECT_EQ(reports.texts.back(), std::vector<std::string>{"again"});
}

TEST_F(ReaderViewTest, PictureFilesAreShownOneAfterAnotherWhileAReaderCaptures) {
    writePng(code("door"), folder / "1-door.png");
    writePng(code("printer"), folder / "2-printer.png");
    std::ofstream(folder / "notes.txt") << "not a picture";
    // Only the two PNG files are read, and the text file is passed over.
    auto pictures = Camera::readPictures(folder);
    ASSERT_TRUE(pictures) << pictures.error().describe();
    ASSERT_EQ(pictures.value().size(), 2u);

    auto& camera = Camera::shared();
    // 1.0 is the interval between pictures, in the run loop's time.
    camera.setPictures(pictures.value(), 1.0);
    auto& loop = foundation::RunLoop::main();
    // Five intervals pass with no reader capturing, and none of them shows a picture.
    loop.advance(5);
    settle();
    EXPECT_TRUE(reports.texts.empty()) << "nothing is shown while no reader captures";

    // Each interval with a reader capturing shows the next picture: door, then printer.
    reader->start();
    loop.advance(1);
    settle();
    loop.advance(1);
    settle();
    EXPECT_EQ(reports.texts, (std::vector<std::vector<std::string>>{{"door"}, {"printer"}}));

    reader->stop();
    // Three intervals while stopped report nothing.
    loop.advance(3);
    settle();
    EXPECT_EQ(reports.texts.size(), 2u);
    reader->start();
    loop.advance(1);
    settle();
    EXPECT_EQ(reports.texts.back(), std::vector<std::string>{"door"})
        << "the next start goes on with the next picture, round again";
}

TEST_F(ReaderViewTest, PicturePathsThatCannotServeAreRefusedNamingThePath) {
    std::ofstream(folder / "broken.png") << "not really a picture";
    std::filesystem::create_directories(folder / "empty");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // A missing file, a file that is not a picture and a folder with no pictures each fail with a
    // message naming the path and the expected reason.
    for (const Case& c : {Case{folder / "missing.png", ""},
                          Case{folder / "broken.png", "is not a PNG or JPEG picture"},
                          Case{folder / "empty", "holds no PNG or JPEG pictures"}}) {
        auto pictures = Camera::readPictures(c.path);
        ASSERT_FALSE(pictures) << c.path;
        EXPECT_NE(pictures.error().describe().find(c.path.string()), std::string::npos)
            << pictures.error().describe();
        EXPECT_NE(pictures.error().describe().find(c.reason), std::string::npos)
            << pictures.error().describe();
    }
}
