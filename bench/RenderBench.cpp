// Draws a full screen at 2x frame after frame, as the window does: a 320 x 568 window with a
// navigation bar (title and bar buttons), a table of 20 rows each with a picture and two labels,
// and an alert over it all. Prints the mean, median and slowest tenth of a frame; the goal is a
// quarter of a 60 Hz frame (4 ms).
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 500;
constexpr int kRows = 20;

using Steady = std::chrono::steady_clock;

// A 40 x 40 pt picture at 2x, drawn and written once for the rows.
ui::ImagePtr makePicture(const std::filesystem::path& folder) {
    auto tile = std::make_shared<ui::View>(ui::Rect(0, 0, 80, 80));
    tile->setBackgroundColor(ui::Color::rgb(236, 105, 65));
    tile->setCornerRadius(16);
    auto inner = std::make_shared<ui::View>(ui::Rect(20, 20, 40, 40));
    inner->setBackgroundColor(ui::Color::white());
    tile->addSubview(inner);
    auto path = folder / "row@2x.png";
    render::Renderer oneToOne(1);
    if (!oneToOne.draw(*tile).writePng(path).ok()) return nullptr;
    return ui::Image::fromFile(path, 2);
}

class ListScreen : public ui::ViewController, public ui::TableViewDataSource {
public:
    explicit ListScreen(ui::ImagePtr picture) : picture_(std::move(picture)) {}
    ~ListScreen() override {
        if (table_) table_->setDataSource(nullptr);
    }
    int numberOfRows(ui::TableView&, int) override { return kRows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override {
        auto cell = table.dequeueReusableCell("site");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "site");
        }
        cell->imageView()->setImage(picture_);
        cell->textLabel()->setText("上海 · 静安中心 " + std::to_string(path.row + 1) + " 号楼");
        cell->detailTextLabel()->setText("南京西路 1266 号 恒隆广场二期 " +
                                         std::to_string(10 + path.row) + " 层");
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }

protected:
    void viewDidLoad() override {
        view()->setBackgroundColor(ui::Color::white());
        table_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 504));
        table_->setRowHeight(60);
        table_->setDataSource(this);
        view()->addSubview(table_);
    }

private:
    ui::ImagePtr picture_;
    std::shared_ptr<ui::TableView> table_;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

}  // namespace

int main() {
    auto& loop = foundation::RunLoop::main();
    loop.setClock(std::make_shared<foundation::ManualClock>());
    loop.adoptCurrentThread();
    render::PangoTextMeasurer::install();

    auto folder =
        std::filesystem::temp_directory_path() / ("bench-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto picture = makePicture(folder);
    if (!picture) {
        std::fprintf(stderr, "bench_render: cannot write the row picture into %s\n",
                     folder.c_str());
        return 1;
    }

    auto screen = std::make_shared<ListScreen>(picture);
    screen->setTitle("共享办公空间");
    screen->navigationItem().setLeftBarButtonItem(ui::BarButtonItem::make({.title = "菜单"}));
    screen->navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({.title = "筛选"}));
    auto nav = ui::NavigationController::make(screen);
    auto window = ui::Window::make();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto alert = ui::AlertView::make({.title = "提示",
                                      .message = "您的会员卡将于 7 天后到期，是否立即续费？",
                                      .cancelButton = "取消",
                                      .otherButtons = {"续费"}});
    alert->show();
    loop.settle(5);
    window->layoutIfNeeded();

    render::Renderer renderer;
    render::Snapshot frame;
    double time = loop.now();
    for (int i = 0; i < kWarmUp; ++i) renderer.drawWindow(*window, time, frame);

    std::vector<double> millis;
    millis.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        auto start = Steady::now();
        renderer.drawWindow(*window, time, frame);
        millis.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    }
    double mean = std::accumulate(millis.begin(), millis.end(), 0.0) / millis.size();
    std::printf("bench_render: %d frames of 320x568 at 2x (bar, %d-row table, alert)\n", kFrames,
                kRows);
    std::printf("  mean %.3f ms, median %.3f ms, p90 %.3f ms (goal <= 4 ms)\n", mean,
                percentile(millis, 0.5), percentile(millis, 0.9));

    auto shot = folder / "frame.png";
    if (frame.writePng(shot).ok()) std::printf("  last frame: %s\n", shot.c_str());
    alert->dismissWithButton(0);
    return 0;
}
