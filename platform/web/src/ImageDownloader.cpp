/*
 * Loads pictures by web address through three tiers: the memory cache, checked at once; the disk
 * cache, read on the background queue; then an HTTP GET whose body is decoded and written to disk.
 * All bookkeeping (memory cache, waiting lists, swept folders, button wants) lives in a shared
 * State. Background tasks touch none of its fields: they carry copies and a weak pointer, and post
 * their outcome to the main run loop. Every request for one address shares one lookup, and
 * complete() hands its result to each queued completion. The view and button helpers drop a result
 * whose address their target no longer asks for.
 */
#include "web/ImageDownloader.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "foundation/BackgroundQueue.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "net/HttpClient.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "web/ImageDecoder.h"
#include "web/ImageDiskCache.h"
#include "web/ImageMemoryCache.h"
#include "web/WebAddress.h"

namespace web {

namespace {

// "name@2x.png" holds twice as many pixels as points, as the resources' files do.
double scaleFor(const std::string& url) {
    auto address = WebAddress::parse(url);
    std::string path = address ? address->path.substr(0, address->path.find_first_of("?#")) : url;
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    if (name.ends_with("@3x")) return 3;
    if (name.ends_with("@2x")) return 2;
    return 1;
}

}  // namespace

// Kept behind a shared_ptr so queued tasks and network callbacks can hold a weak pointer and drop
// their outcome once the downloader is gone.
struct ImageDownloader::State : std::enable_shared_from_this<State> {
    State(ImageDownloaderOptions options)
        : memory(options.memoryLimitBytes),
          maxPictureBytes(options.maxPictureBytes),
          diskLimits(options.diskLimits),
          client(options.client ? *options.client : net::HttpClient::shared()),
          queue(options.queue ? *options.queue : foundation::BackgroundQueue::shared()),
          loop(foundation::RunLoop::main()) {
        // The path is copied into the function, so directory() yields this fixed folder until
        // shared() or setCacheDirectory replaces the function.
        auto folder = options.cacheDirectory;
        directory = [folder] { return folder; };
    }

    void load(const std::string& url, Completion completion);
    // The disk cache of the folder in use; the first use of a folder sweeps it.
    ImageDiskCache diskCache();
    void lookOnDisk(const std::string& url);
    void fetch(const std::string& url);
    void decodeDownload(const std::string& url, std::string bytes);
    void complete(const std::string& url, ui::ImagePtr image, ImageSource source,
                  const std::string& error);

    ImageMemoryCache memory;
    size_t maxPictureBytes;
    ImageDiskCacheLimits diskLimits;
    net::HttpClient& client;
    foundation::BackgroundQueue& queue;
    foundation::RunLoop& loop;
    // A function rather than a path, so shared() can make each use read the folder from the user
    // defaults again.
    std::function<std::filesystem::path()> directory;
    // Folders already given a sweep by this State; each is swept at most once.
    std::set<std::filesystem::path> sweptDirectories;
    // An address is present while its disk look or fetch runs; complete() removes it with all its
    // completions.
    std::map<std::string, std::vector<Completion>> waiting;

    // What each button wants shown, per state and kind of picture, so a late picture for an
    // address the button no longer asks for is dropped.
    struct ButtonWants {
        std::weak_ptr<ui::Button> button;
        std::map<std::pair<bool, ui::ControlState>, std::string> urls;
    };
    // Keyed by raw pointer; the weak pointer inside tells the live button from a new one later
    // made at the same address.
    std::map<const ui::Button*, ButtonWants> buttons;
};

void ImageDownloader::State::load(const std::string& url, Completion completion) {
    // A memory hit calls the completion before load returns; every other outcome arrives later
    // through the run loop.
    if (auto image = memory.find(url)) {
        if (completion) completion({url, image, ImageSource::Memory, ""});
        return;
    }
    // Posted rather than called, so a non-web address reports later like a failed fetch, with
    // Network as its source.
    if (!WebAddress::isWebAddress(url)) {
        loop.post([url, completion = std::move(completion)] {
            if (completion) {
                completion({url, nullptr, ImageSource::Network, "not a picture address"});
            }
        });
        return;
    }
    auto& list = waiting[url];
    list.push_back(std::move(completion));
    // Only the first caller for an address starts the lookup; two loads of one address before it
    // completes give a list of two and one disk look.
    if (list.size() == 1) lookOnDisk(url);
}

ImageDiskCache ImageDownloader::State::diskCache() {
    // directory() is asked anew on each use, so a changed folder takes effect on the next request
    // and is swept on its first use.
    ImageDiskCache disk(directory());
    // Nothing else would ever remove a picture: the folder would grow for the life of the
    // install, and a program killed while it wrote one left its temporary file behind.
    if (disk.isEnabled() && sweptDirectories.insert(disk.directory()).second) {
        queue.async(
            [disk, now = loop.clock().wallNow(), limits = diskLimits] { disk.sweep(now, limits); });
    }
    return disk;
}

void ImageDownloader::State::lookOnDisk(const std::string& url) {
    ImageDiskCache disk = diskCache();
    std::weak_ptr<State> weak = weak_from_this();
    // A reference to the main run loop, captured so the task never reaches into State from the
    // background thread.
    auto& mainLoop = loop;
    queue.async(
        [disk, url, weak, &mainLoop, maxBytes = maxPictureBytes, now = loop.clock().wallNow()] {
            ui::ImagePtr image;
            if (auto bytes = disk.read(url, maxBytes))
                image = ImageDecoder::decode(*bytes, scaleFor(url));
            // Only a picture that decoded has its time moved, so the sweep counts it as recently
            // used.
            if (image) disk.markUsed(url, now);
            mainLoop.post([weak, url, image] {
                auto self = weak.lock();
                if (!self) return;
                if (image) {
                    self->complete(url, image, ImageSource::Disk, "");
                } else {
                    // A missing file, one over the size limit, or one that does not decode all go
                    // on to the network.
                    self->fetch(url);
                }
            });
        });
}

void ImageDownloader::State::fetch(const std::string& url) {
    std::weak_ptr<State> weak = weak_from_this();
    // A picture is a query: it may be sent again, and shares the kept-alive connections.
    client.send(
        {.method = "GET", .url = url, .maxResponseBytes = maxPictureBytes, .repeatable = true},
        [weak, url](net::HttpResult result) {
            auto self = weak.lock();
            if (!self) return;
            if (!result.ok()) {
                self->complete(url, nullptr, ImageSource::Network, result.error().describe());
                return;
            }
            auto& answer = result.value();
            // Any status outside 2xx fails with text such as "HTTP 404", without reading the body
            // as a picture.
            if (answer.status < 200 || answer.status >= 300) {
                self->complete(url, nullptr, ImageSource::Network,
                               "HTTP " + std::to_string(answer.status));
                return;
            }
            self->decodeDownload(url, std::move(answer.body));
        });
}

void ImageDownloader::State::decodeDownload(const std::string& url, std::string bytes) {
    ImageDiskCache disk = diskCache();
    std::weak_ptr<State> weak = weak_from_this();
    auto& mainLoop = loop;
    queue.async(
        [disk, url, weak, &mainLoop, bytes = std::move(bytes), now = loop.clock().wallNow()] {
            ui::ImagePtr image = ImageDecoder::decode(bytes, scaleFor(url));
            // Only what decodes is kept, so a broken answer is asked for again next time.
            if (image && disk.write(url, bytes)) disk.markUsed(url, now);
            mainLoop.post([weak, url, image] {
                if (auto self = weak.lock()) {
                    self->complete(url, image, ImageSource::Network, image ? "" : "not a picture");
                }
            });
        });
}

void ImageDownloader::State::complete(const std::string& url, ui::ImagePtr image,
                                      ImageSource source, const std::string& error) {
    // Inserted before the completions run, so one that loads the same address again finds it in
    // memory.
    if (image) memory.insert(url, image);
    // Extracted before the loop, so a completion that loads this address again starts a fresh list
    // instead of adding to the one being walked.
    auto node = waiting.extract(url);
    if (node.empty()) return;
    // Holds State alive through the loop, since a completion may drop the last owner of the
    // downloader.
    auto keep = shared_from_this();
    for (auto& completion : node.mapped()) {
        if (completion) completion({url, image, source, error});
    }
}

ImageDownloader::ImageDownloader(ImageDownloaderOptions options)
    : state_(std::make_shared<State>(std::move(options))) {}

ImageDownloader::~ImageDownloader() = default;

ImageDownloader& ImageDownloader::shared() {
    // Built with default options; call_once then makes its folder follow the user defaults, read
    // again on each use, until setCacheDirectory replaces that.
    static ImageDownloader downloader;
    static std::once_flag followDefaults;
    std::call_once(followDefaults, [] {
        downloader.state_->directory = [] {
            return foundation::UserDefaults::standard().directory() / "ImageCache";
        };
    });
    return downloader;
}

void ImageDownloader::setCacheDirectory(std::filesystem::path directory) {
    state_->directory = [directory] { return directory; };
}

std::filesystem::path ImageDownloader::cacheDirectory() const {
    return state_->directory();
}

void ImageDownloader::sweepDisk() {
    // Asking for the disk cache queues a sweep only if this folder has not been swept yet;
    // otherwise it does nothing.
    state_->diskCache();
}

void ImageDownloader::load(const std::string& url, Completion completion) {
    state_->load(url, std::move(completion));
}

ui::ImagePtr ImageDownloader::cachedImage(const std::string& url) const {
    return state_->memory.find(url);
}

void ImageDownloader::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                               ui::ImagePtr placeholder, Completion completion) {
    if (!view) return;
    // The placeholder shows at once, and the view remembers the address so a late result for
    // another one can be told apart.
    view->setImageUrl(url, std::move(placeholder));
    std::weak_ptr<ui::ImageView> weak = view;
    state_->load(url, [weak, completion = std::move(completion)](const ImageLoadResult& result) {
        auto shown = weak.lock();
        // A result for an address the view no longer shows is dropped, and its completion is not
        // called.
        if (!shown || shown->imageUrl() != result.url) return;
        if (result.image) shown->deliverImage(result.url, result.image);
        if (completion) completion(result);
    });
}

void ImageDownloader::setImage(const std::shared_ptr<ui::Button>& button, const std::string& url,
                               ui::ControlState state, ui::ImagePtr placeholder,
                               Completion completion) {
    setButtonPicture(button, url, state, false, std::move(placeholder), std::move(completion));
}

void ImageDownloader::setBackgroundImage(const std::shared_ptr<ui::Button>& button,
                                         const std::string& url, ui::ControlState state,
                                         ui::ImagePtr placeholder, Completion completion) {
    setButtonPicture(button, url, state, true, std::move(placeholder), std::move(completion));
}

void ImageDownloader::setButtonPicture(const std::shared_ptr<ui::Button>& button,
                                       const std::string& url, ui::ControlState state,
                                       bool background, ui::ImagePtr placeholder,
                                       Completion completion) {
    if (!button) return;
    auto& buttons = state_->buttons;
    // Dead buttons are pruned first, so a new button at a freed address does not inherit their
    // wants.
    std::erase_if(buttons, [](const auto& entry) { return entry.second.button.expired(); });
    auto& wants = buttons[button.get()];
    wants.button = button;
    // A newer address for the same state and kind replaces the older, so the older result fails
    // the check below.
    wants.urls[{background, state}] = url;
    auto show = [background, state](ui::Button& target, ui::ImagePtr image) {
        if (background) {
            target.setBackgroundImage(std::move(image), state);
        } else {
            target.setImage(std::move(image), state);
        }
    };
    show(*button, std::move(placeholder));
    std::weak_ptr<ui::Button> weak = button;
    std::weak_ptr<State> weakState = state_;
    state_->load(url, [weak, weakState, background, state, show,
                       completion = std::move(completion)](const ImageLoadResult& result) {
        auto target = weak.lock();
        auto self = weakState.lock();
        if (!target || !self) return;
        auto it = self->buttons.find(target.get());
        // A different button may now live at the same address; only the one that asked is served.
        if (it == self->buttons.end() || it->second.button.lock() != target) return;
        auto wanted = it->second.urls.find({background, state});
        if (wanted == it->second.urls.end() || wanted->second != result.url) return;
        if (result.image) show(*target, result.image);
        if (completion) completion(result);
    });
}

void ImageDownloader::clearMemory() {
    state_->memory.clear();
}

void ImageDownloader::clearDisk() {
    // Clears the current folder directly, without marking it swept.
    ImageDiskCache(state_->directory()).clear();
}

void ImageDownloader::clearCaches() {
    clearMemory();
    clearDisk();
}

size_t ImageDownloader::memoryCount() const {
    return state_->memory.count();
}

size_t ImageDownloader::inFlight() const {
    // Counts addresses with a lookup under way, not callers waiting on them.
    return state_->waiting.size();
}

}  // namespace web
