// The booked meetings, drawn as a person sees them on a small and a large phone (only a hidden bar
// button opens them, so no script reaches them): one framed box per meeting with its picture, and
// the overlay over the whole screen when the list cannot be read. The pictures go to the folder
// named by QUORIN_SNAPSHOT_DIR when it is set, to be looked at.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CoreFixture.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "core/login/QNLoginStatus.h"
#include "meetings/rooms/MyConferenceViewController.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

std::string imageBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "images" / name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool near(render::Pixel pixel, ui::Color colour) {
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return std::abs(pixel.red - byte(colour.red)) < 24 &&
           std::abs(pixel.green - byte(colour.green)) < 24 &&
           std::abs(pixel.blue - byte(colour.blue)) < 24;
}

}  // namespace

class BookedMeetingsSnapshotTest : public CoreFixture,
                                   public ::testing::WithParamInterface<ui::Size> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        render::PangoTextMeasurer::install();
        ui::Screen::main().setSize(GetParam());
        gateway.onPath("/img/m.png", Reply::text(imageBytes("img-picture-1@2x.png"), "image/png"));
        QNRequestManager::sharedManager().setAccessToken("token-1");
        QNLoginStatus::sharedInstance().setUserInfo(json{{"user_id", 10001}});
        BookStationShareData::shareInstance().setStationProductType(MeetingRoom);
        root = std::make_shared<ui::ViewController>();
        navigation = ui::NavigationController::make(root);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
    }
    double width() const { return GetParam().width; }
    render::Snapshot show(const std::string& scene) {
        navigation->pushViewController(std::make_shared<MyConferenceViewController>(), false);
        settle();
        auto picture = renderer.drawWindow(*window);
        if (const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR")) {
            auto file =
                std::filesystem::path(folder) / (scene + "-" + std::to_string(int(width())) + "x" +
                                                 std::to_string(int(GetParam().height)) + ".png");
            std::filesystem::create_directories(file.parent_path());
            EXPECT_TRUE(picture.writePng(file).ok()) << file;
        }
        return picture;
    }
    static ui::Point onScreen(double x, double y) { return {x, y + 64}; }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    render::Renderer renderer;
};

TEST_P(BookedMeetingsSnapshotTest, OneFramedBoxPerMeeting) {
    auto meeting = [](const char* room, json picture, const char* start, const char* end) {
        return json{{"conference_name", room},    {"conference_img_path", picture},
                    {"book_date", "2026-03-11"},  {"conference_start_time", start},
                    {"conference_end_time", end}, {"order_header_id", "OH1"},
                    {"conference_id", "M110201"}};
    };
    gateway.onService(
        "QN_APP_MY_CONFERENCE",
        Reply::envelope(json::array({meeting("国贸大会议室", "/img/m.png", "10:00", "12:00"),
                                     meeting("黄山厅", nullptr, "15:00", "17:00")})));
    auto frame = show("booked-meetings");
    // The box's grey border at its left edge, white inside it; the second box below the first.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 30)), ui::Color::gray(194.0 / 255)));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() - 15, 30)), ui::Color::white()));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 90)), ui::Color::gray(194.0 / 255)));
}

TEST_P(BookedMeetingsSnapshotTest, AListThatCannotBeReadIsTheOverlayOverTheWholeScreen) {
    gateway.onService("QN_APP_MY_CONFERENCE", Reply::envelope(json::object()));
    auto frame = show("booked-meetings-unread");
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 30)), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, BookedMeetingsSnapshotTest,
                         ::testing::Values(ui::Size{320, 568}, ui::Size{414, 896}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });
