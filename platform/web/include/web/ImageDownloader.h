#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/Image.h"
#include "web/ImageDiskCache.h"

namespace foundation {
class BackgroundQueue;
}

namespace net {
class HttpClient;
}

namespace ui {
class Button;
class ImageView;
}  // namespace ui

namespace web {

enum class ImageSource { Memory, Disk, Network };

// How a picture request ended: the picture, or why there is none.
struct ImageLoadResult {
    std::string url;
    ui::ImagePtr image;
    ImageSource source = ImageSource::Network;
    std::string error;  // empty when there is a picture
    bool ok() const { return image != nullptr; }
};

struct ImageDownloaderOptions {
    // Where downloaded pictures are kept between runs; empty keeps them in memory only.
    std::filesystem::path cacheDirectory{};
    // How long and how many bytes of them.
    ImageDiskCacheLimits diskLimits{};
    // Decoded pictures kept in memory (more come back from disk off the main thread).
    size_t memoryLimitBytes = 16u << 20;
    // The largest picture fetched or read from disk: a longer answer fails the load.
    size_t maxPictureBytes = ui::Image::kMaxFileBytes;
    net::HttpClient* client = nullptr;             // null: the shared client
    foundation::BackgroundQueue* queue = nullptr;  // null: the shared queue
};

// Pictures from http(s) addresses for image views and buttons.
//
// A picture is looked for in memory, then on disk, then fetched through the HTTP client; files
// are read, pictures decoded (PNG, JPEG) and written to disk on the background queue, never on
// the main thread. A picture read back or written marks its file used at the run loop's time,
// and the first use of a folder (or sweepDisk) sweeps it there by those times and the limits.
// A second request for an address already on its way waits for that one: an address is
// fetched once however many ask. Failures are not kept, so the next request tries again.
// Every request is answered once on the main thread: at once for a picture in memory, later
// otherwise. Main thread only.
//
// For views the downloader shows the placeholder at once and the picture when it comes, only
// while the view still asks for that address: it holds the view weakly, so a view that is gone
// or has moved on to another address ignores a late picture, and its completion is not called.
class ImageDownloader {
public:
    using Completion = std::function<void(const ImageLoadResult&)>;

    // The client and queue must outlive the downloader.
    explicit ImageDownloader(ImageDownloaderOptions options = {});
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // The process's downloader. Until given a folder it keeps pictures in "ImageCache" within
    // the folder of the app's UserDefaults, wherever the program (or a test) points those.
    static ImageDownloader& shared();
    void setCacheDirectory(std::filesystem::path directory);
    std::filesystem::path cacheDirectory() const;
    // Sweeps the folder in use now, on the background queue, unless it was swept already: the
    // program asks at start, so that a run that shows no picture bounds the folder too.
    void sweepDisk();

    void load(const std::string& url, Completion completion);
    // The picture if it is in memory now.
    ui::ImagePtr cachedImage(const std::string& url) const;

    void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                  ui::ImagePtr placeholder = nullptr, Completion completion = nullptr);
    void setImage(const std::shared_ptr<ui::Button>& button, const std::string& url,
                  ui::ControlState state, ui::ImagePtr placeholder = nullptr,
                  Completion completion = nullptr);
    void setBackgroundImage(const std::shared_ptr<ui::Button>& button, const std::string& url,
                            ui::ControlState state, ui::ImagePtr placeholder = nullptr,
                            Completion completion = nullptr);

    void clearMemory();
    // Removes the kept files at once; a download finishing later is kept again.
    void clearDisk();
    void clearCaches();

    size_t memoryCount() const;
    // Addresses being looked up or fetched.
    size_t inFlight() const;

    struct State;

private:
    void setButtonPicture(const std::shared_ptr<ui::Button>& button, const std::string& url,
                          ui::ControlState state, bool background, ui::ImagePtr placeholder,
                          Completion completion);

    std::shared_ptr<State> state_;
};

}  // namespace web
