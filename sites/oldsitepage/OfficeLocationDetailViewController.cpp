/*
 * Builds the older site page from top to bottom and fills it from a single site request.
 * viewDidLoad sends the request for project_id, then stacks the photo strip, the icon row, the map
 * and the two wide buttons, each placed from the frame of the one before it. The answer arrives in
 * didAnswer. It keeps the site object in myDict_ and the photo list in picsArray_, and drops the
 * site's pin on the map. Taps on the strip and on the icons read those two fields later. Until the
 * answer comes, they hold an empty object and an empty list.
 */
#include "sites/oldsitepage/OfficeLocationDetailViewController.h"

#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/map/LocalCoordinate.h"
#include "core/map/MapViewAnnotation.h"
#include "core/shell/TitledSiteScreen.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/oldsitepage/MainFiveTFacilitiesViewController.h"
#include "sites/oldsitepage/MainPriceViewController.h"
#include "sites/oldsitepage/MainTopViewPicsController.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

void OfficeLocationDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    // getData only sends the request. The views are built right after it, and didAnswer reaches
    // into locationTopView and mapView when the answer arrives.
    getData();
    initTopView();
    initFourButton();
    initMapView();
    initAppointmentAndOnlineButton();
}

void OfficeLocationDetailViewController::getData() {
    // Both fields are reset first, so a call without a project_id leaves an empty object and an
    // empty list rather than any earlier site's data.
    picsArray_ = nlohmann::json::array();
    myDict_ = nlohmann::json::object();
    foundation::log("===={}", project_id.value_or(""));
    // Without a site id nothing is asked, and the log line above prints an empty id.
    if (!project_id) return;
    // A failure is only logged with the given text, and the page shows nothing of it.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_WHERE_TOGO", {{"project_id", *project_id}},
        ui::weakCallback(this, &OfficeLocationDetailViewController::didAnswer),
        logOnlyFailure("error-----"));
}

void OfficeLocationDetailViewController::didAnswer(const RequestOperation&,
                                                   QNRequestManager::Answer answer) {
    foundation::log("responseObject-----{}", answer.logText());
    // The answer is dropped when the helper does not report a yes status. In that case neither the
    // fields nor the views change.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const auto* results = answer.results();
    // An answer with a yes status but no results shows the fallback picture in the strip instead
    // of site data.
    if (!results) {
        createTitleViewBackgroundImage();
        return;
    }
    // A result that is not an object is replaced by an empty object, so the key lookups here and
    // in fourButtonAction always see an object.
    myDict_ = results->is_object() ? *results : nlohmann::json::object();
    // Photos of another kind than a list count as none; an explicit null opens nothing.
    const auto* photos = myDict_.find("project_small_imgs") != myDict_.end()
                             ? &myDict_["project_small_imgs"]
                             : nullptr;
    // Traced through: {"project_small_imgs": null} gives null. A missing key or
    // {"project_small_imgs": "a.jpg"} gives []. A list is kept as it is.
    if (photos && photos->is_null()) {
        picsArray_ = nullptr;
    } else {
        picsArray_ = photos && photos->is_array() ? *photos : nlohmann::json::array();
    }
    // The pin is placed from the same object. A site without a readable point leaves the map as it
    // was.
    setPointDataWithDictionary(myDict_);
}

void OfficeLocationDetailViewController::createTitleViewBackgroundImage() {
    // A fixed local picture goes in, and the price label is hidden by zero alpha rather than
    // removed.
    locationTopView->topImageView->setImage(ui::Image::named("icon_tavo5t~iphone"));
    locationTopView->priceLable->setAlpha(0);
}

void OfficeLocationDetailViewController::initTopView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The strip takes the top quarter of the screen. On a 667-point screen, for example, it is
    // 166.75 high.
    locationTopView = OfficeLocationTopView::create({0, 0, w, h / 4});
    locationTopView->tapBlock =
        ui::weakCallback(this, &OfficeLocationDetailViewController::topViewTapAction);
    view()->addSubview(locationTopView);
}

void OfficeLocationDetailViewController::topViewTapAction() {
    // Only the null set by didAnswer blocks the gallery. An empty list still opens it, with no
    // photos.
    if (picsArray_.is_null()) return;
    auto gallery = std::make_shared<MainTopViewPicsController>();
    gallery->picsArray = picsArray_;
    push(gallery);
}

void OfficeLocationDetailViewController::initFourButton() {
    double w = ui::Screen::main().width();
    // The icon row is placed right under the strip by reading the strip's height, so initTopView
    // must run first.
    fourButtonView = FourButtonsView::create({0, locationTopView->frame().height(), w, 80});
    fourButtonView->buttonBlock =
        ui::weakCallback(this, &OfficeLocationDetailViewController::fourButtonAction);
    view()->addSubview(fourButtonView);
}

void OfficeLocationDetailViewController::fourButtonAction(ui::Button& button) {
    // Before the site data has come, no site id is handed on.
    auto siteId = Json::text(myDict_, "project_id");
    // Three tags open a screen, and any other tag does nothing. Each screen is pushed only when
    // the page sits in a navigation controller.
    switch (button.tag()) {
        case FourButtonsView::kPriceTag: {
            auto prices = std::make_shared<MainPriceViewController>();
            prices->titleString = Language::text("homepage.button.locations.price");
            prices->project_id = siteId;
            push(prices);
            break;
        }
        case FourButtonsView::kAmenitiesTag: {
            auto amenities = std::make_shared<MainFiveTFacilitiesViewController>();
            amenities->titleString = Language::text("homepage.button.locations.amenities");
            push(amenities);
            break;
        }
        case FourButtonsView::kFloorManagerTag: {
            auto manager = ui::ControllerRegistry::shared().make(kFloorManager);
            // The floor manager screen is made by name through the registry. The title and site id
            // are set only when it turns out to be a TitledSiteScreen; otherwise it is pushed
            // bare.
            if (auto titled = std::dynamic_pointer_cast<TitledSiteScreen>(manager)) {
                titled->setTitleString(Language::text("homepage.button.locations.floormanager"));
                titled->setProjectId(siteId);
            }
            push(manager);
            break;
        }
        default:
            break;
    }
}

void OfficeLocationDetailViewController::initMapView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    double b = fourButtonView->frame().maxY();
    // The map fills the space from under the icon row to 64 points above the screen's bottom. With
    // a 166.75 strip and the 80 icon row on a 667 screen, it starts at 246.75 and is 356.25 high.
    mapView = std::make_shared<ui::MapView>(ui::Rect(0, b, w, h - 64 - b));
    mapView->setName("siteMap");
    mapView->setShowsUserLocation(true);
    mapView->setDelegate(this);
    mapView->setMapType(ui::MapType::Standard);
    view()->addSubview(mapView);
}

void OfficeLocationDetailViewController::setPointDataWithDictionary(const nlohmann::json& site) {
    // Converted like every other map of the app; a site without a readable point has no pin.
    auto point = LocalCoordinate::mapPoint(site);
    if (!point) return;
    // The map is centred on the point with kRegionSpan both ways. Each call adds one pin titled
    // with project_name and keeps any earlier pins.
    mapView->setRegion({*point, {kRegionSpan, kRegionSpan}});
    auto pin = MapViewAnnotation::initWithCoordinate2D(*point);
    pin->setTitle(Json::labelText(site, "project_name"));
    mapView->addAnnotation(pin);
}

void OfficeLocationDetailViewController::initAppointmentAndOnlineButton() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // Two equal buttons sit side by side with 10-point margins and a 30-point gap. On a 375 screen
    // each is (375 - 50) / 2 = 162.5 wide, at x 10 and x 202.5, with their tops 124 points above
    // the screen's bottom.
    double width = (w - 50) / 2, y = h - 64 - 60;
    struct Entry {
        int tag;
        const char* key;
        // Each entry points at the member it fills, so the loop stores each made button in
        // appointmentButton or onlineButton.
        std::shared_ptr<ui::Button>* button;
    };
    double x = 10;
    for (const Entry& entry : {Entry{10, "homepage.button.booktour.title", &appointmentButton},
                               Entry{11, "homepage.button.bookoffice.title", &onlineButton}}) {
        auto button = std::make_shared<ui::Button>(ui::Rect(x, y, width, 40));
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setBackgroundImage(ui::Image::named("lijizhufu_pre~iphone"));
        button->setTag(entry.tag);
        button->setTitle(Language::text(entry.key));
        button->addAction(
            ui::ControlEvent::TouchUpInside,
            ui::weakCallback(this, &OfficeLocationDetailViewController::buttonAction));
        view()->addSubview(button);
        *entry.button = button;
        // The next button starts 30 points right of this one's right edge.
        x = button->frame().maxX() + 30;
    }
}

void OfficeLocationDetailViewController::buttonAction(ui::Control& sender) {
    // The two buttons lead nowhere yet.
    foundation::log("button {}", sender.tag());
}

void OfficeLocationDetailViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    // When the page is not inside a navigation controller, the screen is made but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
