#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>

#include "PictureFiles.h"
#include "WebTestSupport.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "web/ImageDiskCache.h"
#include "web/ImageDownloader.h"

using namespace web;
using testsupport::Reply;

class ImageDownloaderTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("quorin-images-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        restart();
        gateway.onPath("/a.png", Reply::text(pngOf(4, 4, 255, 0, 0), "image/png"));
        gateway.onPath("/b.jpg", Reply::text(jpegOf(8, 8, 0, 0, 255), "image/jpeg"));
    }
    void TearDown() override {
        downloader.reset();
        WebTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A new downloader on the same folder, as after the program started again.
    void restart() {
        downloader.reset();
        downloader = std::make_unique<ImageDownloader>(
            ImageDownloaderOptions{.cacheDirectory = folder, .client = client.get()});
    }
    // Loads and settles; answers the one result.
    ImageLoadResult loadNow(const std::string& url) {
        std::vector<ImageLoadResult> results;
        downloader->load(url, [&](const ImageLoadResult& r) { results.push_back(r); });
        settle();
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? ImageLoadResult{} : results.front();
    }
    size_t requestsTo(const std::string& path) {
        auto all = gateway.requests();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
    }
    std::filesystem::path folder;
    std::unique_ptr<ImageDownloader> downloader;
};

TEST_F(ImageDownloaderTest, ASecondRequestComesFromMemoryAndAfterARestartFromDisk) {
    for (const std::string path : {"/a.png", "/b.jpg"}) {
        SCOPED_TRACE(path);
        std::string url = gateway.url(path);
        auto first = loadNow(url);
        ASSERT_TRUE(first.ok()) << first.error;
        EXPECT_EQ(first.source, ImageSource::Network);

        // From memory, answered before load returns.
        std::optional<ImageLoadResult> second;
        downloader->load(url, [&](const ImageLoadResult& r) { second = r; });
        ASSERT_TRUE(second);
        EXPECT_EQ(second->source, ImageSource::Memory);
        EXPECT_EQ(second->image, first.image);

        restart();
        EXPECT_FALSE(downloader->cachedImage(url));
        auto third = loadNow(url);
        ASSERT_TRUE(third.ok());
        EXPECT_EQ(third.source, ImageSource::Disk);
        EXPECT_EQ(third.image->size(), first.image->size());
        EXPECT_EQ(requestsTo(path), 1u);
    }

    downloader->clearCaches();
    EXPECT_EQ(downloader->memoryCount(), 0u);
    EXPECT_EQ(loadNow(gateway.url("/a.png")).source, ImageSource::Network);
    EXPECT_EQ(requestsTo("/a.png"), 2u);
}

// A program killed while it wrote a picture leaves the write's temporary file; the next run
// removes such files the first time it uses the folder, and nothing else of the folder.
TEST_F(ImageDownloaderTest, TemporaryFilesOfKilledWritesAreSweptAtStart) {
    std::string url = gateway.url("/a.png");
    ASSERT_TRUE(loadNow(url).ok());
    auto picture = ImageDiskCache(folder).fileFor(url);
    ASSERT_TRUE(std::filesystem::exists(picture));
    auto write = [&](const std::string& name) {
        std::ofstream(folder / name) << "half a picture";
        return folder / name;
    };
    std::string stem = picture.filename().string();
    // No process has this number; this process has no write of that file under way.
    auto killed = write(stem + ".tmp-" + std::to_string(INT_MAX) + "-0");
    auto ours = write(stem + ".tmp-" + std::to_string(::getpid()) + "-7");
    auto kept = {write("notes.txt.tmp-" + std::to_string(INT_MAX) + "-0"),
                 write("notes.txt"), picture};

    restart();
    EXPECT_TRUE(std::filesystem::exists(killed)) << "nothing is swept before the folder is used";
    EXPECT_EQ(loadNow(url).source, ImageSource::Disk);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(ours));
    for (const auto& other : kept) EXPECT_TRUE(std::filesystem::exists(other)) << other;
}

TEST_F(ImageDownloaderTest, AnAddressOnItsWayIsFetchedOnceForEveryoneWhoAsks) {
    std::vector<ImageSource> sources;
    for (int i = 0; i < 3; ++i) {
        downloader->load(gateway.url("/a.png"),
                         [&](const ImageLoadResult& r) { sources.push_back(r.source); });
    }
    EXPECT_EQ(downloader->inFlight(), 1u);
    settle();
    EXPECT_EQ(sources, std::vector<ImageSource>(3, ImageSource::Network));
    EXPECT_EQ(requestsTo("/a.png"), 1u);
    EXPECT_EQ(downloader->inFlight(), 0u);
}

TEST_F(ImageDownloaderTest, FailuresAreToldAndNotKept) {
    gateway.onPath("/missing.png", Reply::text("no", "text/plain", 404));
    gateway.onPath("/page.png", Reply::text("<html></html>", "text/html"));
    gateway.onPath("/endless.png", Reply::endlessBody(pngOf(4, 4, 255, 0, 0), "image/png"));
    struct Case {
        std::string name, url, path, error;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"not found", gateway.url("/missing.png"), "/missing.png", "HTTP 404", 1},
        {"not a picture", gateway.url("/page.png"), "/page.png", "not a picture", 1},
        {"longer than a picture may be", gateway.url("/endless.png"), "/endless.png",
         "too large: the answer is longer than 8 MiB, the request's limit", 1},
        {"no web address", "file:///etc/passwd", "", "not a picture address", 0},
        {"empty", "", "", "not a picture address", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t attempt = 1; attempt <= 2; ++attempt) {
            auto result = loadNow(c.url);
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.error, c.error);
            if (!c.path.empty()) {
                EXPECT_EQ(requestsTo(c.path), c.requests * attempt);
            }
        }
        EXPECT_FALSE(ImageDiskCache(folder).read(c.url, ui::Image::kMaxFileBytes));
    }
    EXPECT_EQ(gateway.requestCount(), 6u);
}

TEST_F(ImageDownloaderTest, AnImageViewShowsThePlaceholderThenThePicture) {
    auto placeholder = ui::Image::blank({10, 10}, "img-picture-1");
    auto view = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
    std::vector<std::string> told;
    downloader->setImage(view, gateway.url("/a.png"), placeholder,
                         [&](const ImageLoadResult& r) { told.push_back(r.error); });
    EXPECT_EQ(view->image(), placeholder);
    settle();
    ASSERT_TRUE(view->image());
    EXPECT_TRUE(view->image()->bitmap());
    EXPECT_EQ(told, std::vector<std::string>{""});

    // From memory the picture shows at once, with no placeholder in between.
    auto other = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
    downloader->setImage(other, gateway.url("/a.png"), placeholder);
    EXPECT_EQ(other->image(), view->image());

    // A failure keeps the placeholder.
    downloader->setImage(view, gateway.url("/none.png"), placeholder,
                         [&](const ImageLoadResult& r) { told.push_back(r.error); });
    settle();
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ImageDownloaderTest, ALatePictureIsIgnoredByAViewThatMovedOnOrIsGone) {
    auto placeholder = ui::Image::blank({10, 10}, "placeholder");
    auto reused = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
    auto gone = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
    int told = 0;
    auto count = [&](const ImageLoadResult&) { ++told; };
    downloader->setImage(reused, gateway.url("/a.png"), placeholder, count);
    downloader->setImage(gone, gateway.url("/a.png"), placeholder, count);
    // The row is reused for an address that has no picture before the first one comes.
    reused->setImageUrl("", placeholder);
    std::weak_ptr<ui::ImageView> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired());  // the downloader does not keep it alive
    settle();
    EXPECT_EQ(reused->image(), placeholder);
    EXPECT_EQ(told, 0);
}

TEST_F(ImageDownloaderTest, AButtonGetsItsPictureForItsState) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, 60));
    auto placeholder = ui::Image::blank({10, 10}, "placeholder");
    downloader->setImage(button, gateway.url("/a.png"), ui::ControlState::Normal, placeholder);
    downloader->setBackgroundImage(button, gateway.url("/b.jpg"), ui::ControlState::Highlighted);
    downloader->setBackgroundImage(button, gateway.url("/a.png"), ui::ControlState::Selected);
    // The selected state asks for another picture before the first comes.
    downloader->setBackgroundImage(button, gateway.url("/none.png"), ui::ControlState::Selected,
                                   placeholder);
    EXPECT_EQ(button->imageForState(ui::ControlState::Normal), placeholder);
    settle();
    auto normal = button->imageForState(ui::ControlState::Normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->size(), (ui::Size{4, 4}));
    auto highlighted = button->backgroundImageForState(ui::ControlState::Highlighted);
    ASSERT_TRUE(highlighted);
    EXPECT_EQ(highlighted->size(), (ui::Size{8, 8}));
    EXPECT_EQ(button->backgroundImageForState(ui::ControlState::Selected), placeholder);
}

TEST_F(ImageDownloaderTest, APictureNamedAtTwiceTheScaleCountsHalfItsPixels) {
    gateway.onPath("/icon@2x.png", Reply::text(pngOf(40, 20, 0, 255, 0), "image/png"));
    auto result = loadNow(gateway.url("/icon@2x.png?v=3"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.image->size(), (ui::Size{20, 10}));
}

TEST_F(ImageDownloaderTest, TheSharedDownloaderKeepsPicturesWithTheAppsData) {
    auto& defaults = foundation::UserDefaults::standard();
    auto before = defaults.directory();
    defaults.setDirectory(folder);
    EXPECT_EQ(ImageDownloader::shared().cacheDirectory(), folder / "ImageCache");
    defaults.setDirectory(before);
}
