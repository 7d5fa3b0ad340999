// Every screen there is, laid out on a small and a large phone: whatever it shows lies within
// the screen, nothing a person reads or taps covers another, every text as drawn (its measured
// lines, not its view's frame) stays within its view, is not cut and neither runs into another
// text nor lies under something drawn over it, and what is centred on the small screen stays
// centred on the large one (nothing pinned left beside a blank right margin).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "DrawnText.h"
#include "InstalmentOrder.h"
#include "LaunchedApp.h"
#include "community/events/EventsDetailViewController.h"
#include "community/events/EventsViewController.h"
#include "community/headlines/HeadlinesDetailViewController.h"
#include "community/headlines/HeadlinesSearchViewController.h"
#include "community/notices/NoticesViewController.h"
#include "community/onsite/OnSiteBookingViewController.h"
#include "community/repair/RepairReportViewController.h"
#include "community/scan/OpenDoorViewController.h"
#include "community/scan/QNScanViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/cache/StationProductType.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/TestViewController.h"
#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "meetings/rooms/MeetingRoomViewController.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/faq/My5TCommonProblemsViewController.h"
#include "member/managers/MainFloorManagerViewController.h"
#include "orders/balances/ConferenceTopupViewController.h"
#include "orders/balances/MyQNOrderAccountViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/payment/PayBillViewController.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "render/Renderer.h"
#include "sites/BookOfficeViewController.h"
#include "sites/BookTourViewController.h"
#include "sites/OfficeListViewController.h"
#include "sites/OfficeSelectedViewController.h"
#include "ui/Control.h"
#include "ui/ImageView.h"

using ui::Rect;

namespace {

// One screen to check: its name for the report and how to bring it up on the shell.
struct ScreenCase {
    std::string name;
    // Brings the screen up on the launched app (and settles).
    std::function<void(SideBarViewController& shell)> show;
};

// A view a person sees: a named outlet, or any control (bar buttons have no names).
struct Shown {
    std::string name;
    Rect frame;  // in the window
    // Not owned; used for identity, ancestry and type checks while the window that holds it is
    // still alive.
    const ui::View* view;
};

// Renders a frame as "(x, y, w x h)" for failure messages.
std::string describe(Rect r) {
    std::ostringstream out;
    out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
    return out.str();
}

// A hidden or nearly transparent view is skipped together with its whole subtree, since nothing
// inside it can be seen. An unnamed control is reported as "a " plus its type name, and converting
// to a null view gives the frame in window coordinates.
void collect(const ui::View& view, std::vector<Shown>& out) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    bool control = dynamic_cast<const ui::Control*>(&view) != nullptr;
    if (!view.name().empty() || control) {
        std::string name = view.name().empty() ? "a " + view.typeName() : view.name();
        out.push_back({name, view.convertRectToView(view.bounds(), nullptr), &view});
    }
    for (const auto& sub : view.subviews()) collect(*sub, out);
}

// What a person reads or taps, as opposed to the plain views that hold or back it.
bool isContent(const Shown& shown) {
    // Only the plain base type counts as a holder. Any subclass, a label or a button for instance,
    // counts as content.
    return shown.view->typeName() != "View";
}

// A view and its ancestor always overlap, so such pairs are never counted as running into each
// other.
bool related(const ui::View& a, const ui::View& b) {
    return a.isDescendantOf(b) || b.isDescendantOf(a);
}

// For (0, 0, 10 x 10) against (5, 5, 10 x 10): w = min(10, 15) − max(0, 5) = 5 and h = 5, giving
// 25. Edges that only touch give 0, not a negative area.
double overlapArea(Rect a, Rect b) {
    double w = std::min(a.maxX(), b.maxX()) - std::max(a.x(), b.x());
    double h = std::min(a.maxY(), b.maxY()) - std::max(a.y(), b.y());
    return w > 0 && h > 0 ? w * h : 0;
}

std::string quoted(const DrawnText& text) {
    return "\"" + text.text + "\"";
}

// A view that paints over what lies under it: a background, a picture, a control.
bool paints(const ui::View& view) {
    // A coloured background always paints. An image view paints only while it has an image, and
    // any control paints even with a clear background.
    if (!view.backgroundColor().isClear()) return true;
    if (const auto* image = dynamic_cast<const ui::ImageView*>(&view)) return bool(image->image());
    return dynamic_cast<const ui::Control*>(&view) != nullptr;
}

// A painting view together with the part of it that can actually be seen.
struct Painted {
    const ui::View* view;
    Rect visible;  // in the window, within its clipping ancestors
};

// Every painting view in drawing order, and each view's place in that order.
void collectPainted(const ui::View& view, Rect visible, std::vector<Painted>& out,
                    std::map<const ui::View*, size_t>& order) {
    // Hidden subtrees are left out of both the list and the drawing order.
    if (view.isHidden() || view.alpha() < 0.01) return;
    // The right side is evaluated before the map inserts, so the window gets 0 and each later view
    // in pre-order (parent before children, siblings in subview order) gets the next number; a
    // higher number means drawn later, on top.
    order[&view] = order.size();
    Rect frame = view.convertRectToView(view.bounds(), nullptr);
    // A view is clipped only by its clipping ancestors, never by its own bounds; its own clip
    // applies from the next line on, to its subviews alone.
    if (paints(view)) out.push_back({&view, drawntext::intersection(frame, visible)});
    if (view.clipsToBounds()) visible = drawntext::intersection(visible, frame);
    for (const auto& sub : view.subviews()) collectPainted(*sub, visible, out, order);
}

// The texts of the window as drawn: within their views, not cut by anything but a scrolling
// list, clear of each other and not partly under something drawn over them. `apart` tells views
// whose overlapping is meant (the open side bar over the screen behind it).
void expectTextsFitAndKeepClear(
    const ui::Window& window, const std::function<bool(const ui::View&, const ui::View&)>& apart) {
    auto texts = drawntext::collect(window);
    std::vector<Painted> painted;
    std::map<const ui::View*, size_t> order;
    collectPainted(window, window.bounds(), painted, order);
    // Half a point of tolerance absorbs rounding in layout and text measuring.
    constexpr double kSlack = 0.5;
    // True when inner lies inside outer, give or take the slack on each of the four sides.
    auto within = [&](Rect inner, Rect outer) {
        return inner.x() >= outer.x() - kSlack && inner.y() >= outer.y() - kSlack &&
               inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& text = texts[i];
        // Records whether any line of this text can be seen, so truncation is only reported for
        // texts in sight.
        bool inSight = false;
        for (Rect line : text.lines) {
            // Only the visible part of a line counts toward overlaps and covering, so a line half
            // scrolled away is judged by what shows.
            Rect shown = drawntext::intersection(line, text.clips.visible);
            if (drawntext::area(shown) <= 0) continue;  // scrolled out of sight
            inSight = true;
            EXPECT_TRUE(within(line, text.room))
                << quoted(text) << " runs outside its " << text.view->typeName() << ": "
                << describe(line) << " in " << describe(text.room);
            EXPECT_TRUE(drawntext::uncut(line, text.clips))
                << quoted(text) << " is cut off: " << describe(line) << " shown in "
                << describe(text.clips.unscrolled);
            // Starting at i + 1 checks each pair of texts once.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const auto& other = texts[j];
                if (related(*text.view, *other.view) || apart(*text.view, *other.view)) continue;
                for (Rect otherLine : other.lines) {
                    Rect otherShown = drawntext::intersection(otherLine, other.clips.visible);
                    // Each line's visible part is compared with every line of the other text, and
                    // at most half a square point of shared area is allowed.
                    EXPECT_LE(drawntext::area(drawntext::intersection(shown, otherShown)), kSlack)
                        << quoted(text) << " at " << describe(line) << " runs into "
                        << quoted(other) << " at " << describe(otherLine);
                }
            }
            for (const auto& over : painted) {
                // A painter drawn earlier lies under the text, and the text's own entry gets the
                // same number, so the <= skips both; a view related to the text is skipped too.
                if (order[over.view] <= order[text.view] || related(*text.view, *over.view) ||
                    apart(*text.view, *over.view)) {
                    continue;
                }
                // Wholly under a picture or panel, a text is out of sight (an empty list's
                // picture over its panel); partly under one, it shows cut.
                double covered = drawntext::area(drawntext::intersection(shown, over.visible));
                // The area covered must be about none or about all of the shown line; anything
                // between means a text visibly sliced by what is drawn over it.
                EXPECT_TRUE(covered <= kSlack || covered >= drawntext::area(shown) - kSlack)
                    << quoted(text) << " at " << describe(line) << " lies partly under a "
                    << over.view->typeName() << " " << over.view->name() << " at "
                    << describe(over.visible);
            }
        }
        // A truncated text scrolled wholly out of sight is not reported.
        EXPECT_FALSE(inSight && text.truncated) << quoted(text) << " is cut short";
    }
}

// Pictures are not cut either (a drop-down arrow at a button's end), except by a list they
// scroll in.
void expectPicturesUncut(const ui::View& view, const drawntext::Clips& clips) {
    // Hidden or transparent subtrees are skipped, as in the other walks.
    if (view.isHidden() || view.alpha() < 0.01) return;
    Rect frame = view.convertRectToView(view.bounds(), nullptr);
    const auto* picture = dynamic_cast<const ui::ImageView*>(&view);
    // Only pictures that actually hold an image and are at least partly visible are checked.
    if (picture && picture->image() &&
        drawntext::area(drawntext::intersection(frame, clips.visible)) > 0) {
        EXPECT_TRUE(drawntext::uncut(frame, clips))
            << "the picture " << picture->image()->name() << " at " << describe(frame)
            << " is cut off: shown in " << describe(clips.unscrolled);
    }
    // The clips narrow as the walk goes down, so each subview is judged against every clipping
    // ancestor above it.
    drawntext::Clips within = clips.inside(view);
    for (const auto& sub : view.subviews()) expectPicturesUncut(*sub, within);
}

// Pushes the made screen onto the shell's content stack without animation, so its frames are final
// once the test settles.
template <class T>
std::function<void(SideBarViewController&)> pushed(std::function<std::shared_ptr<T>()> make) {
    return [make](SideBarViewController& shell) {
        shell.contentViewController()->pushViewController(make(), false);
    };
}

// The same, for a screen that needs nothing but default construction.
template <class T>
std::function<void(SideBarViewController&)> pushed() {
    return pushed<T>([] { return std::make_shared<T>(); });
}

// Makes one of the shell's root screens current. at() throws on a row outside the list, and
// advancing the main run loop by the switch duration lets the switch finish before frames are
// read.
std::function<void(SideBarViewController&)> tabRoot(int row) {
    return [row](SideBarViewController& shell) {
        shell.setContentViewController(shell.viewControllers().at(static_cast<size_t>(row)));
        foundation::RunLoop::main().advance(SideBarViewController::kSwitchDuration);
    };
}

}  // namespace

// A launched app with its cache, sign-in and gateway replies filled, so the screens show content
// rather than empty states.
class ScreenFramesTest : public LaunchedApp {
protected:
    // The booking road's screens with something to show: a site list in the cache, a member
    // signed in, and the gateway's groups, workplaces and price.
    void SetUp() override {
        // The base set-up runs first so that the gateway and the shell exist before anything is
        // added to them.
        LaunchedApp::SetUp();
        auto site = [](const char* city, const char* id, const char* name) {
            return nlohmann::json{
                {"city_id", "C"}, {"city_name", city}, {"project_id", id}, {"project_name", name}};
        };
        // Two sites go into the cache, and the first site's city and project become the home
        // page's choice.
        auto& cache = ProjectListData::shareInstance();
        cache.getCityListWithResponseResults(nlohmann::json::array(
            {site("北京", "P1101", "Quorin 望京中心"), site("上海", "P3101", "Quorin 陆家嘴")}));
        cache.setNowHomePageSelectedCityName("北京");
        cache.setNowHomePageSelectedProjectName("Quorin 望京中心");
        // A token and user details make the screens behave as for a signed-in member.
        QNRequestManager::sharedManager().setAccessToken("token");
        QNLoginStatus::sharedInstance().setUserInfo(nlohmann::json{
            {"user_name", "张三"}, {"phone", "13800000000"}, {"email", "a@quorin.example"}});
        BookStationShareData::shareInstance().setStationProductType(OfficeRoom);
        using testsupport::Reply;
        // The group reply lists two product codes, and they match the two workplaces returned
        // below.
        gateway.onService("QN_APP_ORDER_GROUP_QRY",
                          Reply::envelope({{{"product_type", "ROOM"},
                                            {"product_subtype", "4"},
                                            {"price", "6800.00"},
                                            {"final_price", "6500.00"},
                                            {"price_type", "MONTH"},
                                            {"remained_num", 2},
                                            {"product_codes", "5F-R01,5F-R02"}}}));
        // The same product appears twice in the list so the workplace screens lay out more than
        // one row.
        nlohmann::json product = {{"product_id", "R1"},     {"product_code", "5F-R01"},
                                  {"product_type", "ROOM"}, {"product_subtype", "4"},
                                  {"floor_name", "5F"},     {"price", "6800.00"},
                                  {"deposit", "6800.00"}};
        gateway.onService("QN_APP_PRODUCT_INFO_QRY",
                          Reply::envelope({{{"product_list", {product, product}}}}));
        gateway.onService(
            "QN_APP_GWL_PRICE_QRY",
            Reply::envelope({{"total_price", "27200.00"}, {"standard_amount", "13600.00"}}));
        // Top-up and balances.
        gateway.onService("QN_APP_PERSON_ACCOUNT", Reply::envelope({{"account_val", "1280.50"}}));
        gateway.onService("QN_APP_SCORE_SUM", Reply::envelope({{"account_val", "52000.00"},
                                                               {"deposit_val", "12000.00"},
                                                               {"mr_total", 20},
                                                               {"mr_val", 7},
                                                               {"print_total", 500},
                                                               {"print_val", 312}}));
        // End of top-up and balances.
        // The pay-way page's order, and the repair form's page.
        gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(instalmentorder::orderInfo()));
        // The repair form's page is served as HTML from the gateway at its path, so the web part
        // of that screen has something to lay out.
        gateway.onPath(RepairReportViewController::kRepairPagePath,
                       Reply::text("<html><body><h1>快速报修</h1><p>报修对象：<span "
                                   "id=\"reprotContent\"></span></p><p>请在上方填写报修内容并"
                                   "提交，我们会尽快安排维修。</p></body></html>",
                                   "text/html; charset=utf-8"));
        gateway.onService(RepairReportViewController::kProductService,
                          Reply::envelope(nlohmann::json::array()));
    }
};

namespace {

// One search shared by the workplace group and chosen workplace screens.
const nlohmann::json kSearch = {{"project_id", "P1101"},
                                {"checkin_date", "2026-03-11"},
                                {"checkout_date", "2026-04-10"},
                                {"temp", "N"}};

}  // namespace

TEST_F(ScreenFramesTest, EveryScreenFitsAndFollowsTheWidthOfBothPhones) {
    const std::vector<ScreenCase> cases = {
        {"home", tabRoot(0)},
        {"services", tabRoot(1)},
        {"headlines", tabRoot(2)},
        {"office locations", tabRoot(3)},
        {"member centre", tabRoot(4)},
        {"open menu",
         [](SideBarViewController& shell) {
             shell.showSideBar();
             foundation::RunLoop::main().advance(SideBarViewController::kSlideDuration);
         }},
        {"login", pushed<QNLoginViewController>()},
        {"registration", pushed<QNRegisterViewController>()},
        {"password reset", pushed<QNResetPasswordViewController>()},
        {"scanner", pushed<QNScanViewController>()},
        {"developer launcher", pushed<TestViewController>()},
        {"settings", pushed<MyQNSettingViewController>()},
        {"floor manager", pushed<MainFloorManagerViewController>()},
        {"common problems", pushed<My5TCommonProblemsViewController>()},
        {"repair report", pushed<RepairReportViewController>([] {
             return std::make_shared<RepairReportViewController>(nlohmann::json::object());
         })},
        // A desk the gateway does not know: the page shows as it came, under the form.
        {"repair report of a scanned desk", pushed<RepairReportViewController>([] {
             return std::make_shared<RepairReportViewController>(
                 nlohmann::json{{"pid", "P1101"}, {"did", "9Z-X99"}, {"opr", "R"}});
         })},
        {"add member", pushed<My5TAddMembersViewController>()},
        {"pay way by instalments", pushed<MyQNOrderPayWayViewController>([] {
             auto screen = std::make_shared<MyQNOrderPayWayViewController>();
             screen->bill_id = "BL1";
             screen->order_header_id = "OH1";
             screen->installment_infoString = instalmentorder::kInstalment;
             screen->myDict = nlohmann::json{{"bill_amount", "19000.00"}};
             return screen;
         })},
        {"meeting rooms", pushed<MeetingRoomViewController>()},
        {"booking form", pushed<BookOfficeViewController>()},
        {"workplace groups", pushed<OfficeListViewController>([] {
             auto groups = std::make_shared<OfficeListViewController>();
             groups->requestOfficeListDataWithRequestParameters(kSearch);
             return groups;
         })},
        {"chosen workplaces", pushed<OfficeSelectedViewController>([] {
             auto chosen = std::make_shared<OfficeSelectedViewController>();
             chosen->requestSelectedListDataWithRequestParameters(kSearch);
             return chosen;
         })},
        {"site visit", pushed<BookTourViewController>()},
        {"order submission", pushed<SubmitOrderViewController>()},
        {"lease contract", pushed<ContractAgreementViewController>()},
        {"payment method", pushed<PaymentMethodViewController>([] {
             auto screen = std::make_shared<PaymentMethodViewController>();
             screen->loadOrderTableViewWithOrderData(
                 {{{"project_name", "望京中心"}, {"product_code", "3F-A01"}, {"price", "988.00"}}},
                 {"2026-03-11", "2026-04-10"}, {.stationProductType = OpenStation});
             return screen;
         })},
        {"events", pushed<EventsViewController>()},
        {"event detail", pushed<EventsDetailViewController>()},
        {"notices", pushed<NoticesViewController>()},
        {"headline detail", pushed<HeadlinesDetailViewController>()},
        {"headline search", pushed<HeadlinesSearchViewController>()},
        {"door page", pushed<OpenDoorViewController>([] {
             return std::make_shared<OpenDoorViewController>(
                 nlohmann::json{{"pid", "P1101"}, {"did", "D01"}, {"opr", "O_D"}});
         })},
        {"on-site booking", pushed<OnSiteBookingViewController>()},
        // Top-up and balances.
        {"balances", pushed<MyQNOrderAccountViewController>()},
        {"company balance",
         [](SideBarViewController& shell) {
             auto screen = std::make_shared<MyQNOrderAccountViewController>();
             shell.contentViewController()->pushViewController(screen, false);
             screen->segmentControl()->setSelectedSegmentIndex(1);
             screen->segmentContolAction(*screen->segmentControl());
         }},
        {"top-up", pushed<ConferenceTopupViewController>([] {
             auto screen = std::make_shared<ConferenceTopupViewController>();
             screen->topupAccountWithBalance("12345678.90", true);
             return screen;
         })},
        {"top-up bill", pushed<PayBillViewController>([] {
             auto screen = std::make_shared<PayBillViewController>();
             screen->setBillDictionary(
                 {{"bill_id", "BL1"}, {"order_num", "CZ2026001"}, {"order_amount", "500.00"}});
             return screen;
         })},
        // End of top-up and balances.
        {"vendor detail", pushed<ServiceDetailViewController>([] {
             auto detail = std::make_shared<ServiceDetailViewController>();
             detail->myDict = {{"navigation_id", "V001"},
                               {"navigation_name", "明德律师事务所"},
                               {"bussiness_content", "公司法务 · 合同审查"},
                               {"navigation_member_services_content", "律师事务所"},
                               {"payment_flag", "Y"},
                               {"member_flag", "Y"}};
             return detail;
         })},
        {"vendor pay amount", pushed<ServiceDetailPayViewController>()},
    };
    // Index 0 is the small phone and index 1 the large one; the centring check below relies on
    // that order.
    const std::vector<ui::Size> phones = {{320, 568}, {414, 896}};

    // Margins are gathered per screen, so names from different screens never mix.
    for (const auto& c : cases) {
        // Per outlet name: its margins on each phone.
        std::map<std::string, std::vector<std::pair<double, double>>> margins;
        for (ui::Size phone : phones) {
            SCOPED_TRACE(c.name + " at " + std::to_string(int(phone.width)) + " x " +
                         std::to_string(int(phone.height)));
            // A fresh launch for each phone keeps state from the previous size from carrying over.
            launch(phone);
            c.show(*shell);
            // Settling lets replies and animations finish, and the forced layout then makes every
            // frame final before it is read.
            settle();
            window->layoutIfNeeded();

            std::vector<Shown> all;
            collect(*window, all);
            Rect screen = window->bounds();
            std::vector<Shown> onScreen;
            for (const auto& shown : all) {
                // A panel parked wholly beside the screen is out of sight, not cut off.
                if (overlapArea(shown.frame, screen) <= 0) continue;
                EXPECT_TRUE(shown.frame.x() >= -0.01 && shown.frame.y() >= -0.01 &&
                            shown.frame.maxX() <= screen.maxX() + 0.01 &&
                            shown.frame.maxY() <= screen.maxY() + 0.01)
                    << shown.name << " at " << describe(shown.frame) << " leaves the screen";
                onScreen.push_back(shown);
                // Only named outlets keep margins, because unnamed controls share names such as "a
                // " plus their type and would mix their sides.
                if (!shown.view->name().empty()) {
                    margins[shown.name].push_back(
                        {shown.frame.x(), screen.width() - shown.frame.maxX()});
                }
            }
            expectPicturesUncut(*window, drawntext::windowClips(*window));
            // May be null when no alert is up; the lambda below checks before using it.
            auto alert = window->findByName("alert");
            expectTextsFitAndKeepClear(*window, [&](const ui::View& a, const ui::View& b) {
                // The open menu lies over the screen behind it on purpose, and so does an
                // alert over the screen that raised it.
                auto across = [&](const ui::View& cover) {
                    // True when exactly one of the two views lies inside the cover, that is, the
                    // pair straddles its edge.
                    return a.isDescendantOf(cover) != b.isDescendantOf(cover);
                };
                return across(*shell->sideBarView) || (alert && across(*alert));
            });
            // An unset or empty variable means no pictures are written.
            if (const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR"); folder && *folder) {
                // To look at every screen as the check saw it.
                std::string file = c.name + "-" + std::to_string(int(phone.width)) + ".png";
                // A case name like "open menu" at 320 points becomes open-menu-320.png.
                std::replace(file.begin(), file.end(), ' ', '-');
                auto written = render::Renderer().drawWindow(*window).writePng(
                    std::filesystem::path(folder) / file);
                EXPECT_TRUE(written.ok()) << file;
            }
            for (size_t i = 0; i < onScreen.size(); ++i) {
                for (size_t j = i + 1; j < onScreen.size(); ++j) {
                    const auto &a = onScreen[i], &b = onScreen[j];
                    // Holders and related pairs are skipped; only content against unrelated
                    // content is tested.
                    if (!isContent(a) || !isContent(b) || related(*a.view, *b.view)) continue;
                    // The open menu lies over the screen behind it on purpose.
                    if (a.view->isDescendantOf(*shell->sideBarView) !=
                        b.view->isDescendantOf(*shell->sideBarView)) {
                        continue;
                    }
                    // Shared area above half a square point counts as an overlap.
                    EXPECT_LE(overlapArea(a.frame, b.frame), 0.5)
                        << a.name << " at " << describe(a.frame) << " overlaps " << b.name << " at "
                        << describe(b.frame);
                }
            }
        }
        for (const auto& [name, sides] : margins) {
            // A name seen on only one phone, or more than once per phone, gives a count other than
            // two and is not compared.
            if (sides.size() != phones.size()) continue;
            // A view is centred on the small phone when its left and right margins differ by at
            // most 1 point, such as x = 20 with 300 as its right edge on a 320-point screen.
            bool centred = std::abs(sides[0].first - sides[0].second) <= 1;
            if (!centred) continue;
            // The large phone must then keep both margins within 1 point of each other, not just
            // the left one.
            EXPECT_NEAR(sides[1].first, sides[1].second, 1)
                << c.name << ": " << name << " is centred at 320 pt but not at 414 pt";
        }
    }
}
