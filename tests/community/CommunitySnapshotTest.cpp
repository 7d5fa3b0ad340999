// The community screens that no script reaches, drawn on a small and a large phone as a member
// sees them (SnapshotFixture.h says where the pictures go).
#include <gtest/gtest.h>

#include <cstdlib>

#include "CommunityTestSupport.h"
#include "DrawnText.h"
#include "SnapshotFixture.h"
#include "community/events/EventsDetailViewController.h"
#include "community/events/EventsViewController.h"
#include "community/notices/NoticesViewController.h"
#include "community/onsite/OnSiteBookingViewController.h"
#include "community/scan/QNScanViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

bool near(render::Pixel pixel, int red, int green, int blue) {
    return testsupport::near(pixel, ui::Color::rgb(red, green, blue));
}

json sampleEvent() {
    return {{"activty_id", "A1001"},
            {"activty_name", "创业者交流夜"},
            {"activty_sub_name", "与早期投资人面对面"},
            {"activty_img_path", nullptr},
            {"description", "每月一次的创业者交流夜，会员免费参加，名额 50 人。"},
            {"activty_location", "Quorin 望京中心 3F 活动区"},
            {"activty_start_date", "2026-12-20 19:00"},
            {"local_coordinate", "116.480015,39.996433"},
            {"details_img_path", nullptr},
            {"activty_url", "/static/events/A1001.html"}};
}

}  // namespace

class CommunitySnapshotTest : public SnapshotFixture<CommunityFixture> {
protected:
    render::Snapshot snapshot(const std::string& name) {
        settle();
        window->layoutIfNeeded();
        return draw(*window, name);
    }

    // Whether `text` shows on the screen and its first line is drawn in `shot`: its glyphs put
    // pixels of another colour than the ground just left of the line across its middle.
    bool drawn(const render::Snapshot& shot, const std::string& text) const {
        for (const DrawnText& shown : drawntext::collect(*window)) {
            if (shown.text != text || shown.lines.empty()) continue;
            ui::Rect line = shown.lines.front();
            double y = line.y() + line.height() / 2;
            render::Pixel ground = shot.pixelAtPoint({line.x() - 2, y});
            int ink = 0;
            for (double x = line.x(); x < line.maxX(); x += 0.5) {
                render::Pixel p = shot.pixelAtPoint({x, y});
                int apart = std::abs(p.red - ground.red) + std::abs(p.green - ground.green) +
                            std::abs(p.blue - ground.blue);
                if (apart > 96) ++ink;
            }
            return ink >= 3;
        }
        return false;
    }
};

TEST_P(CommunitySnapshotTest, NoticesInTheirBoxesWithTheOrangeStripe) {
    json messages = json::array();
    for (int i = 1; i <= 4; ++i) {
        messages.push_back(
            {{"message_id", "N" + std::to_string(i)},
             {"message_title", i == 2 ? json() : json("会议室预订成功")},
             {"message_content", std::string(i == 3 ? "您预订的 3F-M01 会议室已确认，请准时到场。"
                                                      "如需取消，请在开始前两小时操作。"
                                                    : "您的门禁权限已开通。")},
             {"message_time", "2026-12-1" + std::to_string(i) + " 10:00"}});
    }
    gateway.onService(NoticesViewController::kListService,
                      Reply::envelope({{"messages", messages}}));
    push(std::make_shared<NoticesViewController>());
    auto shot = snapshot("notices");
    // The first box starts 5 pt under the bar, 10 pt in; its stripe is deep orange, the rest of
    // the box is not.
    EXPECT_TRUE(near(shot.pixelAtPoint({14, 64 + 5 + 40}), 228, 82, 50));
    EXPECT_FALSE(near(shot.pixelAtPoint({size.width - 20, 64 + 5 + 40}), 228, 82, 50));
}

TEST_P(CommunitySnapshotTest, TheEventsCarouselWithItsBottomBar) {
    json list = json::array({sampleEvent(), sampleEvent()});
    list[1]["activty_name"] = "周五读书会";
    gateway.onService(EventsViewController::kListService, Reply::envelope(list));
    gateway.onService(EventsViewController::kAllListService, Reply::envelope(json::array()));
    push(std::make_shared<EventsViewController>());
    auto shot = snapshot("events");
    // The black bar along the bottom of the screen, with the white details button in its middle.
    EXPECT_TRUE(near(shot.pixelAtPoint({size.width / 2 - 100, size.height - 22}), 0, 0, 0));
    EXPECT_TRUE(near(shot.pixelAtPoint({size.width / 2, size.height - 8}), 255, 255, 255));
}

TEST_P(CommunitySnapshotTest, AnEventsPageFromTopToBottom) {
    auto detail = std::make_shared<EventsDetailViewController>();
    detail->setMyDict(sampleEvent());
    push(detail);
    auto top = snapshot("event-detail-top");
    // The event's name and sub-name beside its picture, then its introduction under its header.
    for (const char* text : {"创业者交流夜", "与早期投资人面对面", "活动介绍",
                             "每月一次的创业者交流夜，会员免费参加，名额 50 人。"}) {
        EXPECT_TRUE(drawn(top, text)) << text << "\n" << driver->screenAsText();
    }
    auto& table = *detail->myTable;
    table.setContentOffset(table.maximumContentOffset());
    auto bottom = snapshot("event-detail-bottom");
    // The sign-up button in the theme colour at the foot of the page.
    double buttonMiddle = size.height - 20 - 60 + 5 + 20;
    EXPECT_TRUE(near(bottom.pixelAtPoint({size.width / 2, buttonMiddle}), 236, 105, 65));
}

TEST_P(CommunitySnapshotTest, TheScannerShowsWhatTheCameraSees) {
    push(std::make_shared<QNScanViewController>());
    auto frame = camera::QrCodeDrawing::draw("https://example.com/");
    ASSERT_TRUE(frame);
    ASSERT_TRUE(camera::Camera::shared().deliver(*frame));
    auto shot = snapshot("scanner-not-known");
    EXPECT_TRUE(near(shot.pixelAtPoint({4, 64 + 4}), 255, 255, 255)) << "the paper round the code";
}

TEST_P(CommunitySnapshotTest, TheOnSiteProductsBySite) {
    gateway.onService(OnSiteBookingViewController::kService,
                      Reply::envelope(json::array(
                          {{{"project_name", "Quorin 望京中心"},
                            {"product_list",
                             json::array({{{"product_name", "开放工位 3F-A01"}, {"price", 988}},
                                          {{"product_name", "会议室 3F-M01"}, {"price", 120.5}}})}},
                           {{"project_name", "Quorin 国贸大厦"}}})));
    push(std::make_shared<OnSiteBookingViewController>());
    auto shot = snapshot("on-site-booking");
    // The first site's two products, each with its price; the second site has none.
    for (const char* text : {"开放工位 3F-A01", "988", "会议室 3F-M01", "120.5"}) {
        EXPECT_TRUE(drawn(shot, text)) << text << "\n" << driver->screenAsText();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CommunitySnapshotTest, testsupport::phones(),
                         testsupport::PhoneName());
