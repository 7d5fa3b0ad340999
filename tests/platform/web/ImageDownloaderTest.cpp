#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>

#include "PictureFiles.h"
#include "WebTestSupport.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "web/ImageDiskCache.h"
#include "web/ImageDownloader.h"

using namespace web;
using testsupport::Reply;
using namespace std::chrono_literals;

namespace {

using Time = ImageDiskCache::Time;

void setModified(const std::filesystem::path& file, Time time) {
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    const struct timespec times[2] = {
        {.tv_sec = 0, .tv_nsec = UTIME_OMIT},
        {.tv_sec = static_cast<time_t>(since.count() / 1'000'000'000),
         .tv_nsec = static_cast<long>(since.count() % 1'000'000'000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

Time modified(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return Time(std::chrono::duration_cast<Time::duration>(
        std::chrono::seconds(status.st_mtim.tv_sec) +
        std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

}  // namespace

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
    void restart(ImageDiskCacheLimits limits = {}) {
        downloader.reset();
        downloader = std::make_unique<ImageDownloader>(ImageDownloaderOptions{
            .cacheDirectory = folder, .diskLimits = limits, .client = client.get()});
    }
    Time now() const { return loop().clock().wallNow(); }
    // A picture file of `bytes` bytes last used `age` ago, as any version of the app left it.
    std::filesystem::path place(const std::string& url, size_t bytes, Time::duration age) {
        auto file = ImageDiskCache(folder).fileFor(url);
        std::filesystem::create_directories(folder);
        std::ofstream(file, std::ios::binary) << std::string(bytes, 'p');
        setModified(file, now() - age);
        return file;
    }
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads and settles; answers the one result. The results are the load's own, so an answer
    // can only land in the load that asked for it.
    ImageLoadResult loadNow(const std::string& url) {
        auto results = std::make_shared<std::vector<ImageLoadResult>>();
        downloader->load(url, [results](const ImageLoadResult& r) { results->push_back(r); });
        settle();
        EXPECT_EQ(results->size(), 1u);
        return results->empty() ? ImageLoadResult{} : results->front();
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
    auto kept = {write("notes.txt.tmp-" + std::to_string(INT_MAX) + "-0"), write("notes.txt"),
                 picture};

    restart();
    EXPECT_TRUE(std::filesystem::exists(killed)) << "nothing is swept before the folder is used";
    EXPECT_EQ(loadNow(url).source, ImageSource::Disk);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(ours));
    for (const auto& other : kept) EXPECT_TRUE(std::filesystem::exists(other)) << other;
}

// The folder is bounded by its files' times, whoever wrote them: a picture unused for a week
// goes, and past the byte budget the least recently used go first until the rest fit.
TEST_F(ImageDownloaderTest, TheSweepRemovesUnusedPicturesThenTheLeastRecentlyUsedPastTheBudget) {
    struct File {
        std::string name;
        size_t bytes;
        Time::duration age;
    };
    struct Case {
        const char* name;
        ImageDiskCacheLimits limits;
        std::vector<File> files;
        std::vector<std::string> kept;
    };
    const ImageDiskCacheLimits shipped;
    const Case cases[] = {
        {"unused for over a week",
         shipped,
         {{"week-and-an-hour", 100, 7 * 24h + 1h},
          {"a-month", 100, 30 * 24h},
          {"six-days", 100, 6 * 24h},
          {"an-hour", 100, 1h},
          {"used-in-the-future", 100, -2h}},
         {"an-hour", "six-days", "used-in-the-future"}},
        {"past the budget",
         {.maxUnusedAge = ImageDiskCacheLimits::kWeek, .maxBytes = 250},
         {{"4h", 100, 4h}, {"1h", 100, 1h}, {"3h", 100, 3h}, {"2h", 100, 2h}},
         {"1h", "2h"}},
        {"within the budget to the byte",
         {.maxUnusedAge = ImageDiskCacheLimits::kWeek, .maxBytes = 300},
         {{"3h", 100, 3h}, {"1h", 100, 1h}, {"2h", 100, 2h}},
         {"1h", "2h", "3h"}},
        {"old ones go before the budget is counted",
         {.maxUnusedAge = 24h, .maxBytes = 200},
         {{"2d", 100, 48h}, {"3h", 100, 3h}, {"2h", 100, 2h}, {"1h", 100, 1h}},
         {"1h", "2h"}},
        {"one larger than the whole budget",
         {.maxUnusedAge = ImageDiskCacheLimits::kWeek, .maxBytes = 100},
         {{"large", 500, 1h}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::map<std::string, std::string> nameOf;
        for (const auto& file : c.files) {
            nameOf[place("http://older.example/" + file.name + ".png", file.bytes, file.age)
                       .filename()
                       .string()] = file.name;
        }
        // What is not a picture of the cache stays, however old.
        std::ofstream(folder / "notes.txt") << "a person's";
        setModified(folder / "notes.txt", now() - 365 * 24h);

        restart(c.limits);
        downloader->sweepDisk();
        settle();
        std::vector<std::string> kept;
        for (const auto& name : namesInFolder()) {
            if (name != "notes.txt") kept.push_back(nameOf.count(name) ? nameOf[name] : name);
        }
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    }
}

// A picture read back from disk is marked used at the loop's time, so the least recently used
// is the one least recently shown, not the one written first.
TEST_F(ImageDownloaderTest, APictureReadBackIsMarkedUsedAndOutlivesOnesUsedSince) {
    std::string url = gateway.url("/a.png");
    // The loop's clock, not the file system's, says when.
    loop().advance(3600);
    ASSERT_TRUE(loadNow(url).ok());
    auto shown = ImageDiskCache(folder).fileFor(url);
    EXPECT_LT(abs(modified(shown) - now()), 1ms) << "written at the loop's time";
    auto bytes = std::filesystem::file_size(shown);
    setModified(shown, now() - 5 * 24h);
    auto other = place("http://older.example/other.png", bytes, 24h);

    restart();
    auto read = loadNow(url);
    ASSERT_EQ(read.source, ImageSource::Disk);
    EXPECT_LT(abs(modified(shown) - now()), 1ms);

    // Room for one of the two: the one shown a moment ago stays.
    restart({.maxUnusedAge = ImageDiskCacheLimits::kWeek, .maxBytes = bytes});
    downloader->sweepDisk();
    settle();
    EXPECT_TRUE(std::filesystem::exists(shown));
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(requestsTo("/a.png"), 1u);
}

// The sweep is posted to the background queue and the caller goes on at once: the program asks
// for it at start, and its first frame waits for no file of the cache.
TEST_F(ImageDownloaderTest, TheSweepRunsOnTheBackgroundQueueNotInTheCaller) {
    auto old = place("http://older.example/old.png", 100, 30 * 24h);
    foundation::BackgroundQueue queue(1);
    std::promise<void> gate;
    queue.async([opened = gate.get_future().share()] { opened.wait(); });
    ImageDownloader started({.cacheDirectory = folder, .client = client.get(), .queue = &queue});
    started.sweepDisk();
    started.sweepDisk();  // once per folder
    EXPECT_TRUE(std::filesystem::exists(old)) << "the caller swept nothing itself";
    gate.set_value();
    settle();
    EXPECT_FALSE(std::filesystem::exists(old));
}

// The folder's names tell what the member looked at: it is made its user's alone, and one an
// older version made open to others is closed by the sweep.
TEST_F(ImageDownloaderTest, TheFolderIsItsUsersAlone) {
    ASSERT_TRUE(loadNow(gateway.url("/a.png")).ok());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(ImageDiskCache(folder).fileFor(gateway.url("/a.png"))), 0600u);

    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    ASSERT_EQ(modeOf(folder), 0755u);
    restart();
    downloader->sweepDisk();
    settle();
    EXPECT_EQ(modeOf(folder), 0700u);
}

// What lies in a folder, each entry with what it holds (a link: where it points) and when it
// was last changed, to show that nothing in it was removed, written or touched.
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        struct stat status {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
        std::string held = S_ISLNK(status.st_mode)
                               ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                               : (S_ISDIR(status.st_mode) ? "a folder" : "");
        if (S_ISREG(status.st_mode)) {
            std::ifstream in(entry.path(), std::ios::binary);
            held.assign(std::istreambuf_iterator<char>(in), {});
        }
        contents[name] = held + " @" + std::to_string(status.st_mtim.tv_sec) + "." +
                         std::to_string(status.st_mtim.tv_nsec);
    }
    return contents;
}

// A folder elsewhere, of the member's, that the cache must never reach through a link.
class ImageCacheLinkTest : public ImageDownloaderTest {
protected:
    void SetUp() override {
        ImageDownloaderTest::SetUp();
        outside = folder;
        outside += "-outside";
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        std::filesystem::permissions(outside, std::filesystem::perms(0755));
    }
    void TearDown() override {
        ImageDownloaderTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(outside, ignored);
        for (const auto& aside : setAside()) std::filesystem::remove(aside, ignored);
    }
    // An old file of the outside folder named as a picture of `url`, and one named as a write
    // that never finished.
    void fillOutside(const std::string& url) {
        auto picture = outside / ImageDiskCache(folder).fileFor(url).filename();
        std::ofstream(picture, std::ios::binary) << pngOf(2, 2, 0, 0, 0);
        setModified(picture, now() - 365 * 24h);
        auto unfinished = picture;
        unfinished += ".tmp-" + std::to_string(INT_MAX) + "-0";
        std::ofstream(unfinished) << "a file of the member's";
        std::ofstream(outside / "notes.txt") << "the member's";
    }
    // The links set aside beside the cache's folder.
    std::vector<std::filesystem::path> setAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.parent_path())) {
            std::string name = entry.path().filename().string();
            if (name != folder.filename().string() &&
                name.starts_with(folder.filename().string() + ".") && entry.is_symlink()) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    std::filesystem::path outside;
};

// The cache's folder is a link to a folder elsewhere: whatever meets it first (the sweep, a
// load, clearing the disk), nothing of the folder elsewhere is removed, written or touched. The
// link is set aside beside it, still naming that folder, and the cache starts a folder anew.
TEST_F(ImageCacheLinkTest, ALinkedCacheFolderIsSetAsideAndNothingGoesThroughIt) {
    struct Case {
        const char* name;
        std::function<void()> meet;
    };
    std::string url = gateway.url("/a.png");
    const Case cases[] = {
        {"the sweep", [&] { downloader->sweepDisk(); }},
        {"a load", [&] { EXPECT_EQ(loadNow(url).source, ImageSource::Network); }},
        {"clearing the disk", [&] { downloader->clearDisk(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        std::error_code ignored;
        for (const auto& aside : setAside()) std::filesystem::remove(aside, ignored);
        fillOutside(url);
        std::filesystem::create_directory_symlink(outside, folder);
        const auto before = contentsOf(outside);
        const auto outsideMode = modeOf(outside);

        restart({.maxUnusedAge = 24h, .maxBytes = 1});
        c.meet();
        settle();
        ASSERT_TRUE(loadNow(url).ok());
        downloader->sweepDisk();
        settle();

        EXPECT_EQ(contentsOf(outside), before);
        EXPECT_EQ(modeOf(outside), outsideMode);
        EXPECT_FALSE(std::filesystem::is_symlink(folder));
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_TRUE(std::filesystem::is_regular_file(ImageDiskCache(folder).fileFor(url)));
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u) << "the link is kept, under another name";
        EXPECT_EQ(std::filesystem::read_symlink(aside.front()), outside);
    }
}

// Inside the folder a link is an entry like any other: a picture's name that is a link to a
// file or a folder elsewhere is neither read, touched nor swept through, and a new picture of
// that address replaces the link, not what it names.
TEST_F(ImageCacheLinkTest, LinksInsideTheFolderAreNotFollowed) {
    std::string url = gateway.url("/a.png");
    fillOutside(url);
    std::filesystem::create_directories(outside / "album");
    std::ofstream(outside / "album" / "photo.jpg") << "the member's";
    std::filesystem::create_directories(folder);
    auto picture = ImageDiskCache(folder).fileFor(url);
    std::filesystem::create_symlink(outside / picture.filename(), picture);
    auto other = ImageDiskCache(folder).fileFor("http://older.example/other.png");
    std::filesystem::create_directory_symlink(outside / "album", other);
    auto unfinished = picture;
    unfinished += ".tmp-" + std::to_string(INT_MAX) + "-1";
    std::filesystem::create_symlink(outside / "notes.txt", unfinished);
    const auto before = contentsOf(outside);
    const auto album = contentsOf(outside / "album");

    restart({.maxUnusedAge = 24h, .maxBytes = 1});
    downloader->sweepDisk();
    settle();
    EXPECT_EQ(contentsOf(outside), before);
    auto loaded = loadNow(url);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.source, ImageSource::Network) << "not read through the link";
    EXPECT_EQ(loaded.image->size(), (ui::Size{4, 4}));
    EXPECT_FALSE(std::filesystem::is_symlink(picture));
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    downloader->clearDisk();
    downloader->sweepDisk();
    settle();

    EXPECT_EQ(contentsOf(outside), before);
    EXPECT_EQ(contentsOf(outside / "album"), album);
    EXPECT_EQ(requestsTo("/a.png"), 1u);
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

// A picture is a query: pictures share the connection kept alive to their host.
TEST_F(ImageDownloaderTest, PicturesShareAKeptAliveConnection) {
    testsupport::FakeGateway keptAlive(testsupport::Connections::KeptAlive);
    keptAlive.onPath("/a.png", Reply::text(pngOf(4, 4, 255, 0, 0), "image/png"));
    keptAlive.onPath("/b.jpg", Reply::text(jpegOf(8, 8, 0, 0, 255), "image/jpeg"));
    EXPECT_EQ(loadNow(keptAlive.url("/a.png")).source, ImageSource::Network);
    EXPECT_EQ(loadNow(keptAlive.url("/b.jpg")).source, ImageSource::Network);
    auto requests = keptAlive.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].clientPort, requests[1].clientPort);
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
