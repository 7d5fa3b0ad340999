// Draws the app's own screens as the roads leave them, whole, at 2x on a 320 x 568 screen,
// frame after frame, as a window draws a screen that changes everywhere: the home page with its
// banner, the booking form, the chosen workplaces, an order list of 20 rows, the order form,
// the member centre, the event carousel and a FAQ answer. The app runs against the demo gateway
// in this process (BenchApp); script lines reach each screen.
//
// Each screen is drawn in rounds; a frame's time is the drawing thread's CPU time (the wall
// time beside it shows what the shared machine added). Prints a table of each screen's median,
// slowest tenth and worst, with the spread of the rounds' medians, and the goals: 2 ms or less
// median and 4 ms or less at the slowest tenth for every screen.
//
//   bench_render ["SCREEN"]   (one screen alone, by its name in the table, for a profile)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "BenchStats.h"
#include "foundation/RunLoop.h"
#include "render/Renderer.h"
#include "render/Snapshot.h"

namespace {

constexpr int kRounds = 7;
constexpr int kFramesPerRound = 60;
constexpr int kWarmUp = 10;
constexpr double kMedianGoal = 2;
constexpr double kSlowestTenthGoal = 4;

struct Screen {
    const char* name;
    // From the screen before (the home page, signed in, for the first).
    const char* reach;
    // Back to where the next one starts.
    const char* leave;
};

const char* const kSignIn = R"lines(
tap "btn_scan_icon"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-not @buttonLogin
menu "主页"
)lines";

const Screen kScreens[] = {
    {"home page with banner", "expect \"预订临时工位\"", ""},
    {"booking form", R"lines(
tap "预订开放工位"
expect-title "预订开放工位"
tap "租赁时间"
pick "3"
tap "确定"
expect "3 月"
)lines",
     ""},
    {"chosen workplaces", R"lines(
tap "下一步"
expect "1 人开放式工位"
tap "+"
tap "下一步"
expect "继续选择"
)lines",
     "back\nback\nback\n"},
    {"order form", R"lines(
tap "预订临时工位"
tap "下一步"
tap "+"
tap "下一步"
tap "提交订单"
expect-title "提交订单"
)lines",
     "back\nback\nback\nback\n"},
    {"member centre", R"lines(
menu "个人中心"
expect-title "个人中心"
)lines",
     ""},
    {"order list of 20 rows", R"lines(
open-screen "MyQNShortRentViewController"
expect "待支付"
load-more @myTable
)lines",
     "back\n"},
    {"FAQ answer", R"lines(
tap @settingButton
tap "入驻宝典(FAQ)"
load-more @faqList
swipe up @faqList
tap "退租需要提前多久申请？"
expect-title "问题详情"
)lines",
     "back\nback\nback\n"},
    {"event carousel", R"lines(
open-screen "EventsViewController"
)lines",
     ""},
};

}  // namespace

int main(int argc, char** argv) {
    // A name given measures that screen alone (for a profile); the others are only passed.
    std::string only = argc > 1 ? argv[1] : "";
    auto launched = bench::BenchApp::launch({320, 568});
    if (!launched) {
        std::fprintf(stderr, "bench_render: %s\n", launched.error().describe().c_str());
        return 1;
    }
    auto& app = *launched.value();
    if (auto failed = app.play(kSignIn)) {
        std::fprintf(stderr, "bench_render: signing in: %s\n", failed->c_str());
        return 1;
    }
    auto folder = std::filesystem::temp_directory_path() / "bench-render";
    std::filesystem::create_directories(folder);

    render::Renderer renderer(2);
    render::Snapshot frame;
    std::printf(
        "bench_render: the app's screens drawn whole at 2x on 320x568, %d rounds of %d "
        "frames each (thread CPU time; wall time beside it)\n",
        kRounds, kFramesPerRound);
    std::printf("  %-24s %8s %8s %8s  %-15s %8s\n", "screen", "median", "p90", "worst",
                "round medians", "wall med");
    struct Row {
        std::string name;
        bench::Summary cpu;
    };
    std::vector<Row> rows;
    for (const auto& screen : kScreens) {
        if (auto failed = app.play(screen.reach)) {
            std::fprintf(stderr, "bench_render: reaching %s: %s\n", screen.name, failed->c_str());
            return 1;
        }
        if (!only.empty() && only != screen.name) {
            if (auto failed = app.play(screen.leave)) {
                std::fprintf(stderr, "bench_render: leaving %s: %s\n", screen.name,
                             failed->c_str());
                return 1;
            }
            continue;
        }
        auto& window = app.window();
        double now = foundation::RunLoop::main().now();
        for (int i = 0; i < kWarmUp; ++i) renderer.drawWindow(window, now, frame);
        std::vector<double> cpu, wall, roundMedians;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<double> thisRound;
            for (int i = 0; i < kFramesPerRound; ++i) {
                bench::Stopwatch watch;
                renderer.drawWindow(window, now, frame);
                thisRound.push_back(watch.cpuMillis());
                wall.push_back(watch.wallMillis());
            }
            roundMedians.push_back(bench::percentile(thisRound, 0.5));
            cpu.insert(cpu.end(), thisRound.begin(), thisRound.end());
        }
        auto summary = bench::summarize(cpu);
        auto spread = bench::summarize(roundMedians);
        char range[32];
        std::snprintf(range, sizeof range, "%.2f..%.2f", bench::percentile(roundMedians, 0),
                      spread.worst);
        std::printf("  %-24s %8.3f %8.3f %8.3f  %-15s %8.3f\n", screen.name, summary.median,
                    summary.slowestTenth, summary.worst, range, bench::percentile(wall, 0.5));
        std::string file = screen.name;
        for (char& c : file) c = c == ' ' ? '-' : c;
        (void)frame.writePng(folder / (file + ".png"));
        rows.push_back({screen.name, summary});
        if (auto failed = app.play(screen.leave)) {
            std::fprintf(stderr, "bench_render: leaving %s: %s\n", screen.name, failed->c_str());
            return 1;
        }
    }
    std::printf("  the last frame of each screen: %s/\n", folder.c_str());
    for (const auto& row : rows) {
        bench::printGoal("screen " + row.name + ", median frame", row.cpu.median, "ms",
                         kMedianGoal);
        bench::printGoal("screen " + row.name + ", slowest tenth", row.cpu.slowestTenth, "ms",
                         kSlowestTenthGoal);
    }
    return 0;
}
