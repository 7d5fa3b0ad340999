/*
 * Shows one event as a table whose sections each hold one row, in the order of the Section enum.
 * Every cell is made anew from `myDict` each time the table asks for it, so the page always shows
 * the record last given. `numberOfSections` drops the sign-up section when `myString` equals
 * `kWithoutSignUp`. A tap on the map row builds a navigation address from the event's map point
 * and opens it in an outside app. The share button slides up the share panel, and a choice made in
 * the panel sends the event's link through `sendLinkContent`.
 */
#include "community/events/EventsDetailViewController.h"

#include "community/events/AMapNavigationUrl.h"
#include "community/events/EventSignUp.h"
#include "community/events/EventsDetailCells.h"
#include "community/share/LinkShare.h"
#include "community/share/ShareButton.h"
#include "core/account/QNLoginViewController.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/map/LocalCoordinate.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "net/UrlForLog.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// These values are the table's section indices. `kSignUp` must stay last, because
// `numberOfSections` leaves it out by returning 5 instead of 6.
enum Section { kTop = 0, kIntroduction, kInformation, kMap, kPictures, kSignUp };

}  // namespace

void EventsDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle("活动详情");
    // The share button's tap goes to `rightButtonAction`, which slides up the panel installed at
    // the end of this method.
    ShareButton::addIfWeChatInstalled(
        *this, ui::weakCallback(this, &EventsDetailViewController::rightButtonAction));

    auto& screen = ui::Screen::main();
    double W = screen.width(), H = screen.height();
    // The table's height is the screen height minus the top bars, so it fits the view below them.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, W, H - ui::Screen::kTopBarsHeight));
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setName("myTable");
    view()->addSubview(myTable);

    // `footerView` is never added to the tree. `viewForFooter` copies only its W×20 frame, which
    // matches the 20 from `heightForFooter`.
    footerView = std::make_shared<ui::View>(ui::Rect(0, 0, W, 20));
    footerView->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The panel gets the full screen height H. A button chosen in it comes back to
    // `shareButtonAction`.
    sharePanel_.install(*view(), H,
                        ui::weakCallback(this, &EventsDetailViewController::shareButtonAction));
}

int EventsDetailViewController::numberOfSections(ui::TableView&) {
    // When 5 is returned, only sections 0–4 are asked for, so the table never builds a sign-up
    // cell.
    return myString == kWithoutSignUp ? 5 : 6;
}

int EventsDetailViewController::numberOfRows(ui::TableView&, int) {
    return 1;
}

std::string EventsDetailViewController::titleForHeader(ui::TableView&, int section) {
    switch (section) {
        case kIntroduction:
            return "活动介绍";
        case kInformation:
            return "活动信息";
        case kMap:
            return "地图导航";
        case kPictures:
            return "活动图片";
        default:
            return "";
    }
}

double EventsDetailViewController::heightForHeader(ui::TableView&, int section) {
    // Only the middle sections get a 40 pt header, which shows the title from `titleForHeader`.
    return section == kTop || section == kSignUp ? 0 : 40;
}

double EventsDetailViewController::heightForFooter(ui::TableView&, int) {
    return 20;
}

std::shared_ptr<ui::View> EventsDetailViewController::viewForFooter(ui::TableView&, int) {
    // Each section's footer is a white strip of its own: a view has one place in the tree.
    auto strip = std::make_shared<ui::View>(footerView ? footerView->frame() : ui::Rect{});
    strip->setBackgroundColor(ui::Color::white());
    return strip;
}

// Only the introduction is measured from the record. The default case covers `kSignUp`, at 60.
double EventsDetailViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    switch (indexPath.section) {
        case kTop:
            return 105;
        case kIntroduction:
            return EventsIntroductionTableViewCell::rowHeight(myDict);
        case kInformation:
            return 70;
        case kMap:
            return 200;
        case kPictures:
            return 110;
        default:
            return 60;
    }
}

std::shared_ptr<ui::TableViewCell> EventsDetailViewController::cellForRow(ui::TableView& table,
                                                                          ui::IndexPath indexPath) {
    switch (indexPath.section) {
        case kTop: {
            auto cell = EventsTopViewTableViewCell::create();
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case kIntroduction: {
            auto cell = EventsIntroductionTableViewCell::create();
            // The cell is given the table's width and the same height `heightForRow` reports
            // before it is filled, so the row and its cell agree.
            cell->setFrame(
                {0, 0, table.frame().width(), EventsIntroductionTableViewCell::rowHeight(myDict)});
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case kInformation: {
            auto cell = EventsInformationTableViewCell::create();
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case kMap: {
            auto cell = EventsMapViewTableViewCell::create();
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case kPictures: {
            auto cell = EventsPicsTableViewCell::create();
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        default: {
            auto cell = EventsSignUpTableViewCell::create();
            // The cell holds the page weakly, so the cell does not keep the page alive. Its button
            // ends in `signUp` below.
            cell->signUpDelegate = this;
            return cell;
        }
    }
}

void EventsDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    // Every tapped row is deselected, but only the map row does anything more.
    table.deselectRow(indexPath, true);
    if (indexPath.section != kMap) return;
    auto url = navigationUrl();
    if (!url) {
        foundation::log("event has no map point to navigate to");
        return;
    }
    // Nothing happens when no navigation app takes it.
    auto& application = ui::Application::shared();
    // `openExternalURL` is tried only after `canOpenURL` agrees. The log shows the address through
    // `urlForLog` rather than raw.
    bool opened = application.canOpenURL(*url) && application.openExternalURL(*url);
    foundation::log("navigation {}: {}", opened ? "opened" : "not opened", net::urlForLog(*url));
}

std::optional<std::string> EventsDetailViewController::navigationUrl() const {
    // An event without a map point gives no address. Otherwise the address is built from the
    // location text, the latitude and the longitude.
    auto point = LocalCoordinate::mapPoint(myDict);
    if (!point) return std::nullopt;
    return AMapNavigationUrl::build(foundation::Json::labelText(myDict, "activty_location"),
                                    point->latitude, point->longitude);
}

void EventsDetailViewController::signUp() {
    // A logged-out member gets the login page pushed instead, and this tap sends no request.
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) {
        if (auto navigation = navigationController()) {
            navigation->pushViewController(std::make_shared<QNLoginViewController>(), true);
        }
        return;
    }
    signUpRequest();
}

void EventsDetailViewController::signUpRequest() {
    // The request is given the address of this page's own record.
    EventSignUp::signUp(&myDict);
}

void EventsDetailViewController::rightButtonAction() {
    sharePanel_.slideUp();
}

void EventsDetailViewController::shareButtonAction(ui::Button& button) {
    // The link is sent only when `choose` accepts the tapped button.
    if (sharePanel_.choose(button)) sendLinkContent();
}

void EventsDetailViewController::sendLinkContent() {
    // The link is built from the record and the scene chosen in the panel.
    LinkSharePanel::send(LinkShare::forEvent(myDict, sharePanel_.scene()));
}

void DetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    // This page only sets its colour and a title from the language table.
    setTitle(Language::text("events.activity.detail", ""));
}
