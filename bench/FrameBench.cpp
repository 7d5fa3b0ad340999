// Plays a push, a pop, a picker and the side panel of the app at 2x on a 320 x 568 screen and
// draws every frame through the window's own drawing path: the window painter draws what
// changed (the window's damage) and the drawn pixels are copied on, as the desktop window
// copies them to its surface. The app runs against the demo gateway in this process
// (BenchApp) on a manual clock moved 1/60 s a frame, so every frame of each slide is drawn.
//
// A frame's time is the drawing thread's CPU time (wall time beside it). Prints, for each
// kind of motion and for all of them, the frames' median, slowest tenth and worst, and the
// spread of the rounds' worst frames. Goal: every frame drawn in 8 ms or less, taken as the
// slowest frame of a round (the median of the rounds, as the machine is shared), with the
// median and the slowest tenth beside it.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "BenchStats.h"
#include "driver/UiDriver.h"
#include "foundation/RunLoop.h"
#include "render/WindowPainter.h"

namespace {

constexpr int kRounds = 5;
constexpr double kFrame = 1.0 / 60;
constexpr int kMostFrames = 240;
constexpr double kGoal = 8;

using Step = std::function<foundation::Result<void>(driver::UiDriver&)>;

struct Motion {
    const char* name;
    Step start;
};

}  // namespace

int main() {
    auto launched = bench::BenchApp::launch({320, 568});
    if (!launched) {
        std::fprintf(stderr, "bench_frames: %s\n", launched.error().describe().c_str());
        return 1;
    }
    auto& app = *launched.value();
    auto& loop = foundation::RunLoop::main();
    auto& window = app.window();
    driver::UiDriver driver(std::static_pointer_cast<ui::Window>(window.shared_from_this()));
    render::WindowPainter painter(2);
    std::vector<unsigned char> surface;

    std::map<std::string, std::vector<double>> cpuByMotion;
    std::vector<double> allCpu, allWall, roundWorst;
    auto paintFrame = [&](std::vector<double>* cpu, std::vector<double>* wall) {
        bench::Stopwatch watch;
        const auto& drawn = painter.paint(window, loop.now());
        // Copied on as the desktop window copies the drawn pixels to its surface.
        const auto& picture = painter.picture();
        surface.resize(static_cast<size_t>(picture.stride()) * picture.pixelHeight());
        for (const auto& part : drawn) {
            for (int y = part.y; y < part.y + part.height; ++y) {
                size_t at = static_cast<size_t>(y) * picture.stride() + part.x * 4;
                std::memcpy(surface.data() + at, picture.data() + at, part.width * 4);
            }
        }
        if (!drawn.empty() && cpu) {
            cpu->push_back(watch.cpuMillis());
            wall->push_back(watch.wallMillis());
        }
    };
    paintFrame(nullptr, nullptr);

    std::string city[2] = {"上海", "北京"};
    for (int round = 0; round < kRounds; ++round) {
        const std::string& to = city[round % 2];
        const Motion motions[] = {
            {"push", [](driver::UiDriver& d) { return d.tapText("预订开放工位"); }},
            {"pop", [](driver::UiDriver& d) { return d.goBack(); }},
            {"picker up", [](driver::UiDriver& d) { return d.tapText("选择城市"); }},
            {"picker wheel", [&to](driver::UiDriver& d) { return d.pick(to); }},
            {"picker down", [](driver::UiDriver& d) { return d.tapText("确定"); }},
            {"side panel in", [](driver::UiDriver& d) { return d.tapLeftBarButton(); }},
            {"side panel to a tab", [](driver::UiDriver& d) { return d.tapRow("个人中心"); }},
            {"side panel in again", [](driver::UiDriver& d) { return d.tapLeftBarButton(); }},
            {"side panel back", [](driver::UiDriver& d) { return d.tapRow("主页"); }},
        };
        std::vector<double> thisRound;
        for (const auto& motion : motions) {
            auto started = motion.start(driver);
            if (!started) {
                std::fprintf(stderr, "bench_frames: %s: %s\n%s", motion.name,
                             started.error().reason.c_str(), driver.screenAsText().c_str());
                return 1;
            }
            auto& cpu = cpuByMotion[motion.name];
            size_t before = cpu.size();
            for (int frame = 0; frame < kMostFrames; ++frame) {
                std::vector<double> wall;
                paintFrame(&cpu, &wall);
                allWall.insert(allWall.end(), wall.begin(), wall.end());
                if (window.nextFrameTime(loop.now()) > loop.now() + kFrame) break;
                loop.advance(kFrame);
            }
            thisRound.insert(thisRound.end(), cpu.begin() + static_cast<long>(before), cpu.end());
            // Answers the screen asked for come in; what they change is drawn, not timed.
            app.settle();
            paintFrame(nullptr, nullptr);
        }
        roundWorst.push_back(bench::summarize(thisRound).worst);
        allCpu.insert(allCpu.end(), thisRound.begin(), thisRound.end());
    }

    std::printf(
        "bench_frames: a push, a pop, a picker and the side panel at 2x on 320x568, "
        "%d rounds, every frame through the window painter (thread CPU time)\n",
        kRounds);
    std::printf("  %-22s %6s %8s %8s %8s\n", "motion", "frames", "median", "p90", "worst");
    for (const auto& [name, cpu] : cpuByMotion) {
        auto s = bench::summarize(cpu);
        std::printf("  %-22s %6zu %8.3f %8.3f %8.3f\n", name.c_str(), s.count, s.median,
                    s.slowestTenth, s.worst);
    }
    auto all = bench::summarize(allCpu);
    auto worst = bench::summarize(roundWorst);
    std::printf("  %-22s %6zu %8.3f %8.3f %8.3f\n", "all", all.count, all.median, all.slowestTenth,
                all.worst);
    std::printf(
        "  the rounds' worst frames: %.3f to %.3f ms; wall time: median %.3f ms, p90 "
        "%.3f ms, worst %.3f ms\n",
        bench::percentile(roundWorst, 0), worst.worst, bench::percentile(allWall, 0.5),
        bench::percentile(allWall, 0.9), bench::percentile(allWall, 1));
    bench::printGoal("slides, pickers and side panel at 2x, median frame", all.median, "ms", kGoal);
    bench::printGoal("slides, pickers and side panel at 2x, slowest tenth", all.slowestTenth, "ms",
                     kGoal);
    bench::printGoal("slides, pickers and side panel at 2x, worst frame (median of rounds)",
                     worst.median, "ms", kGoal);
    return 0;
}
