// A list of 1,000 rows, each with a 40 x 40 pt picture from the image downloader, scrolled a
// screen at a time and drawn at 2x in a 320 x 568 window under a navigation bar, as the window
// draws it. The pictures come from a loopback server (each row its own address, 80 x 80 px PNG
// files); the downloader fetches them through the HTTP client and reads, decodes and writes
// them on its background queue.
//
// Three passes over the list: from the network (the frame right after each scroll shows the
// placeholders; the pictures then arrive and the frame is drawn again), from memory (every
// picture at once), and from disk (a new downloader over the same folder). A frame is the scroll
// step, the table's layout (dequeuing and filling cells) and the drawing. Prints mean, median
// and slowest tenth per pass in the drawing thread's CPU time, and the most cells alive
// against the most rows visible. Goals, over the frames of every pass: the slowest tenth 4 ms
// or less and the worst 8 ms or less; no more cells than the visible rows + 2.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "foundation/BackgroundQueue.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "web/ImageDownloader.h"

namespace {

constexpr int kRows = 1000;
constexpr double kRowHeight = 60;
constexpr int kPictureKinds = 16;
constexpr int kMemoryPasses = 3;

using Steady = std::chrono::steady_clock;

// Cells made and not yet gone, and the most there were at once.
struct CellCount {
    static inline int alive = 0;
    static inline int peak = 0;
};

class CountedCell : public ui::TableViewCell {
public:
    CountedCell() : ui::TableViewCell(ui::TableViewCellStyle::Subtitle, "member") {
        CellCount::peak = std::max(CellCount::peak, ++CellCount::alive);
    }
    ~CountedCell() override { --CellCount::alive; }
};

// An 80 x 80 px tile of one of a few colours with a white square in it, as PNG bytes.
std::string pictureBytes(int kind, const std::filesystem::path& scratch) {
    auto tile = std::make_shared<ui::View>(ui::Rect(0, 0, 80, 80));
    tile->setBackgroundColor(ui::Color::rgb(40 + 13 * kind, 105, 230 - 11 * kind));
    tile->setCornerRadius(16);
    auto inner = std::make_shared<ui::View>(ui::Rect(20 + kind, 20, 40 - kind, 40));
    inner->setBackgroundColor(ui::Color::white());
    tile->addSubview(inner);
    auto file = scratch / ("tile" + std::to_string(kind) + ".png");
    if (!render::Renderer(1).draw(*tile).writePng(file).ok()) return {};
    std::string bytes;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

class MemberList : public ui::ViewController, public ui::TableViewDataSource {
public:
    MemberList(std::string base, web::ImageDownloader* downloader)
        : base_(std::move(base)), downloader_(downloader) {}
    ~MemberList() override {
        if (table) table->setDataSource(nullptr);
    }
    void setDownloader(web::ImageDownloader* downloader) { downloader_ = downloader; }

    int numberOfRows(ui::TableView&, int) override { return kRows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& t, ui::IndexPath path) override {
        auto cell = t.dequeueReusableCell("member");
        if (!cell) cell = std::make_shared<CountedCell>();
        downloader_->setImage(cell->imageView(),
                              base_ + "/pic/" + std::to_string(path.row) + "@2x.png", placeholder_);
        cell->textLabel()->setText("会员 " + std::to_string(path.row + 1) + " · 静安中心");
        cell->detailTextLabel()->setText("南京西路 1266 号 " + std::to_string(10 + path.row % 40) +
                                         " 层");
        return cell;
    }

    std::shared_ptr<ui::TableView> table;

protected:
    void viewDidLoad() override {
        view()->setBackgroundColor(ui::Color::white());
        table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 504));
        table->setRowHeight(kRowHeight);
        table->setDataSource(this);
        view()->addSubview(table);
    }

private:
    std::string base_;
    web::ImageDownloader* downloader_;
    ui::ImagePtr placeholder_ = ui::Image::blank({40, 40}, "placeholder");
};

using bench::percentile;

void report(const char* what, const std::vector<double>& millis) {
    double mean = std::accumulate(millis.begin(), millis.end(), 0.0) / millis.size();
    std::printf("  %-34s %4zu frames: mean %.3f ms, median %.3f ms, p90 %.3f ms, max %.3f ms\n",
                what, millis.size(), mean, percentile(millis, 0.5), percentile(millis, 0.9),
                percentile(millis, 1.0));
}

}  // namespace

int main() {
    auto& loop = foundation::RunLoop::main();
    loop.setClock(std::make_shared<foundation::ManualClock>());
    loop.adoptCurrentThread();
    render::PangoTextMeasurer::install();

    auto scratch =
        std::filesystem::temp_directory_path() / ("bench-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::vector<std::string> pictures;
    for (int kind = 0; kind < kPictureKinds; ++kind) {
        pictures.push_back(pictureBytes(kind, scratch));
        if (pictures.back().empty()) {
            std::fprintf(stderr, "bench_images: cannot draw the pictures into %s\n",
                         scratch.c_str());
            return 1;
        }
    }

    httplib::Server server;
    // Every open connection holds a server thread; the client keeps several open.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_tcp_nodelay(true);
    std::atomic<int> served{0};
    server.Get(
        R"(/pic/(\d+)@2x\.png)", [&](const httplib::Request& request, httplib::Response& response) {
            int row = std::stoi(request.matches[1]);
            ++served;
            response.set_content(pictures[static_cast<size_t>(row % kPictureKinds)], "image/png");
        });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "bench_images: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::thread listener([&] { server.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);

    {
        net::HttpClient client(loop);
        foundation::BackgroundQueue queue(4, loop);
        auto cacheFolder = scratch / "ImageCache";
        auto downloader = std::make_unique<web::ImageDownloader>(web::ImageDownloaderOptions{
            .cacheDirectory = cacheFolder, .client = &client, .queue = &queue});

        auto screen = std::make_shared<MemberList>(base, downloader.get());
        screen->setTitle("公司成员");
        auto nav = ui::NavigationController::make(screen);
        auto window = ui::Window::make();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop.settle(30);
        auto& table = *screen->table;

        render::Renderer renderer;
        render::Snapshot frame;
        size_t mostVisible = 0;
        std::vector<double> everyFrame;
        auto drawFrame = [&](double offset, std::vector<double>* millis) {
            bench::Stopwatch watch;
            if (offset >= 0) table.setContentOffset({0, offset});
            renderer.drawWindow(*window, loop.now(), frame);
            double spent = watch.cpuMillis();
            if (millis) {
                millis->push_back(spent);
                everyFrame.push_back(spent);
            }
            mostVisible = std::max(mostVisible, table.visibleCells().size());
        };
        // Warm up the renderer's fonts and the first screen's pictures (the first drawing lays
        // the table out, which loads it).
        for (int i = 0; i < 10; ++i) drawFrame(0, nullptr);
        loop.settle(30);

        double page = table.frame().height();
        double end = table.contentSize().height - page;
        std::vector<double> offsets;
        for (double y = page; y < end; y += page) offsets.push_back(y);
        offsets.push_back(end);
        offsets.push_back(0);  // and back to the top, where the pass starts again

        std::vector<double> coldScroll, coldArrived, memory, diskScroll, diskArrived;
        std::vector<double> coldWait, diskWait;
        auto waitForPictures = [&](std::vector<double>& millis) {
            auto start = Steady::now();
            loop.settle(30);
            millis.push_back(
                std::chrono::duration<double, std::milli>(Steady::now() - start).count());
        };
        for (double y : offsets) {
            drawFrame(y, &coldScroll);
            waitForPictures(coldWait);  // the pictures of this screen arrive
            drawFrame(-1, &coldArrived);
        }
        size_t fetched = static_cast<size_t>(served.load());
        for (int pass = 0; pass < kMemoryPasses; ++pass) {
            for (double y : offsets) drawFrame(y, &memory);
        }

        // A new downloader over the same folder: nothing in memory, everything on disk.
        downloader = std::make_unique<web::ImageDownloader>(web::ImageDownloaderOptions{
            .cacheDirectory = cacheFolder, .client = &client, .queue = &queue});
        screen->setDownloader(downloader.get());
        for (double y : offsets) {
            drawFrame(y, &diskScroll);
            waitForPictures(diskWait);
            drawFrame(-1, &diskArrived);
        }
        size_t fetchedAfterDisk = static_cast<size_t>(served.load());

        std::printf(
            "bench_images: %d rows of %g pt with 40 x 40 pt pictures, 320x568 at 2x, "
            "%zu screens a pass (thread CPU time)\n",
            kRows, kRowHeight, offsets.size());
        report("network: scroll, placeholders", coldScroll);
        report("network: redraw, pictures arrived", coldArrived);
        report("memory: scroll with pictures", memory);
        report("disk: scroll, placeholders", diskScroll);
        report("disk: redraw, pictures read", diskArrived);
        std::printf(
            "  a screen's pictures in place after (median): %.1f ms from the network, "
            "%.1f ms from disk\n",
            percentile(coldWait, 0.5), percentile(diskWait, 0.5));
        std::printf("  pictures fetched: %zu for %d rows; the disk pass fetched %zu more\n",
                    fetched, kRows, fetchedAfterDisk - fetched);
        std::printf("  cells alive at most: %d; rows visible at most: %zu (goal: <= visible + 2)\n",
                    CellCount::peak, mostVisible);
        auto all = bench::summarize(everyFrame);
        std::printf("  every frame: %zu, median %.3f ms, p90 %.3f ms, worst %.3f ms\n", all.count,
                    all.median, all.slowestTenth, all.worst);
        bench::printGoal("picture list, slowest tenth", all.slowestTenth, "ms", 4);
        bench::printGoal("picture list, worst frame", all.worst, "ms", 8);
        bench::printGoal("picture list, cells alive beyond the rows visible",
                         CellCount::peak - static_cast<double>(mostVisible), "cells", 2);

        auto shot = scratch / "frame.png";
        if (frame.writePng(shot).ok()) std::printf("  last frame: %s\n", shot.c_str());
        window->setRootViewController(nullptr);
        screen.reset();
        nav.reset();
        window.reset();
        loop.settle(10);
        downloader.reset();
    }

    server.stop();
    listener.join();
    return 0;
}
