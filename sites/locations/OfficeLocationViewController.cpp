/*
 * Runs the office-locations tab. It asks the gateway for cities, then for the price types and the
 * first city's sites, and keeps every answer in list_, which both the table and the map read. A
 * sites request is begun through list_ and carried as a SitesRequest into its callbacks, then
 * finished through list_. An answer that list_ refuses is logged and dropped. The table and the
 * map sit side by side in one scroll view that the user cannot scroll; the head switch pages
 * between them, and the picker, the city button and the pull-down all lead back to
 * getDataWithCityNumber.
 */
#include "sites/locations/OfficeLocationViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/map/LocalCoordinate.h"
#include "core/map/MapViewAnnotation.h"
#include "core/map/SitePin.h"
#include "core/shell/MenuButton.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/locations/MapTitleView.h"
#include "sites/locations/OfficeLocationTableViewCell.h"
#include "sites/sitepage/OfficeLocationMoreDetailViewController.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

// One reuse identifier serves every row, as all rows are OfficeLocationTableViewCell.
constexpr const char* kCellIdentifier = "cell";

}  // namespace

void OfficeLocationViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    if (auto navigation = navigationController()) {
        // The appearance is copied, tinted white and set back, so its other settings are kept.
        auto look = navigation->navigationBar().appearance();
        look.tintColor = ui::Color::white();
        navigation->navigationBar().setAppearance(look);
    }
    setTitle(kTitle);
    MenuButton::addMenuButton(*this);

    // For a w by h screen, the scroll view is h - 64 tall with 2w of content width. The list is at
    // x 0 and the map at x w, both at y 40 under the 40-tall head view and h - 104 tall. For 375
    // by 667 that gives a 603-tall scroll view, a 563-tall list and map, and the map at x 375.
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    scrollview = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, h - 64));
    scrollview->setContentSize({2 * w, 0});
    // Only the switch moves it.
    scrollview->setScrollEnabled(false);
    scrollview->setClipsToBounds(true);
    view()->addSubview(scrollview);

    headView = OfficeLocationHeadView::create({0, 0, w, 40});
    // The pressed switch button itself is handed to selectAction, which reads its tag.
    headView->buttonBlock = ui::weakCallback(this, &OfficeLocationViewController::selectAction);
    view()->addSubview(headView);

    requesetCityNameData();
    initTableView();

    // The picker starts at y h - 64, the scroll view's bottom edge, and is 3h/5 tall; it is
    // unhidden only once cities arrive.
    myPickerView = CustomPickerView::create({0, h - 64, w, 3 * h / 5});
    myPickerView->setHidden(true);
    myPickerView->setCustomPickerViewDelegate(this);
    view()->addSubview(myPickerView);

    initCityButton();
    initMapView();
    // The empty-state picture takes the table's frame; hideTableView sets it as the table's
    // background and showTableView removes it.
    myBGImageView = CustomBGImageView::create({0, 40, w, h - 104});
}

void OfficeLocationViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 40, w, h - 104));
    myTable->setName("siteList");
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    // A pull-down re-asks the chosen city's sites; a pull-up goes to loadMoreData, which only ends
    // the footer.
    PullToRefresh::attach(*myTable,
                          ui::weakCallback(this, &OfficeLocationViewController::loadNewData),
                          ui::weakCallback(this, &OfficeLocationViewController::loadMoreData),
                          {.idle = "", .pulling = "松手加载更多"});
    scrollview->addSubview(myTable);
}

void OfficeLocationViewController::initCityButton() {
    // Width of the title area; the arrow is placed right after it.
    constexpr double kTitleWidth = 55;
    rightButton =
        std::make_shared<ui::Button>(ui::Rect(0, 0, kTitleWidth, 30), ui::ButtonType::System);
    rightButton->setName("cityButton");
    // White like the rest of the bar: a custom view takes no tint from it.
    rightButton->setTitleColor(ui::Color::white());
    rightButton->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    rightButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // Without the arrow image the button stays 55 wide, with the title only and no inset.
    if (auto arrow = ui::Image::named("btn_dropbox_icon2")) {
        ui::Size size = arrow->size();
        auto mark = std::make_shared<ui::ImageView>(
            ui::Rect(kTitleWidth, (30 - size.height) / 2, size.width, size.height));
        mark->setImage(arrow);
        rightButton->addSubview(mark);
        // The arrow is part of the button, at its right end: the bar keeps its margin right of
        // the arrow rather than of the title, so the arrow stays on the screen. The title keeps
        // its own width left of it.
        rightButton->setFrame({0, 0, kTitleWidth + size.width, 30});
        // Example: a 12-wide arrow makes the button 67 wide with a right inset of 12, so the title
        // gets 0 to 55 and the arrow fills 55 to 67.
        rightButton->setContentEdgeInsets({0, 0, 0, size.width});
    }
    rightButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OfficeLocationViewController::rightButtonAction));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(rightButton));
}

void OfficeLocationViewController::initMapView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // At x w the map fills the right half of the scroll view's content, beside the list.
    mapView = std::make_shared<ui::MapView>(ui::Rect(w, 40, w, h - 104));
    mapView->setName("siteMap");
    mapView->setShowsUserLocation(true);
    mapView->setDelegate(this);
    mapView->setMapType(ui::MapType::Standard);
    mapView->setZoomEnabled(true);
    mapView->setScrollEnabled(true);
    scrollview->addSubview(mapView);
}

// --- Requests ---

void OfficeLocationViewController::requesetCityNameData() {
    // The HUD is bound into both callbacks, so whichever one runs hides it.
    auto hud = ui::ProgressHUD::show(view());
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SITE_SERVICE", nlohmann::json::object(),
        ui::weakCallback(this, &OfficeLocationViewController::didAnswerCities, hud),
        ui::weakCallback(this, &OfficeLocationViewController::didFailCities, hud));
}

void OfficeLocationViewController::didAnswerCities(std::shared_ptr<ui::ProgressHUD> hud,
                                                   const RequestOperation&,
                                                   QNRequestManager::Answer answer) {
    hud->hide(true);
    // On a failed status the code is logged and shown, the picker stays hidden and the list shows
    // its empty-state picture.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("ERROR :{}", answer.code().is_null() ? "none" : answer.code().dump());
        // This list says the code itself, not its text.
        answer.showCode();
        myPickerView->setHidden(true);
        hideTableView();
        return;
    }
    const auto* results = answer.results();
    if (!results) {
        myPickerView->setHidden(true);
        hideTableView();
        return;
    }
    // With an empty city list, no price types or sites are asked and the city button's title is
    // never set.
    list_.setCities(*results);
    showTableView();
    if (list_.hasCities()) {
        rightButton->setTitle(list_.yourItems().front());
        // It stays below the screen until the city button shows it.
        myPickerView->setHidden(false);
        // Price types and the first city's sites are asked together. cellForRow leaves rows blank
        // until both have arrived, whichever comes first.
        getPriceTypeData();
        getDataWithCityNumber(0);
    }
    // The table reloads on every path that gets past the checks, so an empty city list redraws
    // with zero rows.
    myTable->reloadData();
}

void OfficeLocationViewController::didFailCities(std::shared_ptr<ui::ProgressHUD> hud,
                                                 const RequestOperation*,
                                                 const foundation::Error& error) {
    hud->hide(true);
    foundation::log("error-----{}", error.describe());
    myPickerView->setHidden(true);
    hideTableView();
}

void OfficeLocationViewController::getPriceTypeData() {
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SET_VALUE", {{"dic_kind", "PRICE_TYPE"}},
        ui::weakCallback(this, &OfficeLocationViewController::didAnswerPriceTypes),
        logOnlyFailure("error-----"));
}

void OfficeLocationViewController::didAnswerPriceTypes(const RequestOperation&,
                                                       QNRequestManager::Answer answer) {
    const auto* results = answer.results();
    // A failed price-type answer leaves the price types empty, so every row stays cleared even
    // once sites arrive.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer) || !results) return;
    list_.setPriceTypes(*results);
    myTable->reloadData();
}

void OfficeLocationViewController::getDataWithCityNumber(int index) {
    // When list_ gives no request, nothing is sent, no HUD appears and the picker is left as it
    // is.
    auto request = list_.beginSitesRequest(index);
    if (!request) return;
    // The overlay takes the screen's touches until the answer: a picker left open under it
    // could not be worked.
    myPickerView->hiddenCustomPickerView();
    auto hud = ui::ProgressHUD::show(view());
    // The same SitesRequest is bound into both callbacks, so finishSitesRequest can match the
    // answer to the choice that asked for it.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_WHERE_WORK_LIST", {{"city_id", request->cityId}},
        ui::weakCallback(this, &OfficeLocationViewController::didAnswerSites, *request, hud),
        ui::weakCallback(this, &OfficeLocationViewController::didFailSites, *request, hud));
}

void OfficeLocationViewController::didAnswerSites(OfficeLocationList::SitesRequest request,
                                                  std::shared_ptr<ui::ProgressHUD> hud,
                                                  const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    hud->hide(true);
    const auto* results = answer.results();
    bool answered = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer) && results;
    // A bad status or missing results is still passed to list_, as an empty array. A false return
    // means list_ refused it, and nothing on screen changes beyond the hidden HUD.
    if (!list_.finishSitesRequest(request, answered ? *results : nlohmann::json::array())) {
        foundation::log("sites of an earlier choice: dropped");
        return;
    }
    // Success shows the table even with zero sites; failure puts the empty-state picture behind
    // it. Both end the pull-down header.
    if (answered) {
        showTableView();
    } else {
        hideTableView();
    }
    showSites();
}

void OfficeLocationViewController::didFailSites(OfficeLocationList::SitesRequest request,
                                                std::shared_ptr<ui::ProgressHUD> hud,
                                                const RequestOperation*,
                                                const foundation::Error& error) {
    hud->hide(true);
    foundation::log("error-----{}", error.describe());
    // A transport failure is handed to list_ as an empty array, like an unusable answer, and is
    // dropped the same way when list_ refuses it.
    if (!list_.finishSitesRequest(request, nlohmann::json::array())) return;
    hideTableView();
    showSites();
}

void OfficeLocationViewController::showSites() {
    // The city named on the bar is the one whose sites are shown.
    if (auto city = list_.chosenCityName()) rightButton->setTitle(*city);
    // Each pin carries the chosen city name, so its call-out can later open the site page with
    // that city.
    setPointDataWithArray(list_.dataSource(), list_.chosenCityName());
    myTable->reloadData();
}

// --- City, switch, pulls ---

void OfficeLocationViewController::rightButtonAction() {
    // While sites load, the overlay would cover the picker's buttons.
    if (!list_.hasCities() || list_.isLoadingSites()) return;
    // Each press hands the picker the current city names.
    myPickerView->setPickerViewDataItems(list_.yourItems());
}

void OfficeLocationViewController::selectOKButtonToRow(int row) {
    // Rows outside the city list are ignored; with three cities, row 3 does nothing.
    if (row < 0 || row >= static_cast<int>(list_.yourItems().size())) return;
    // The bar names the city once its sites are in.
    getDataWithCityNumber(row);
}

void OfficeLocationViewController::selectAction(ui::Button& button) {
    // Both switch buttons are looked up by tag on the whole view and deselected before the pressed
    // one is selected.
    for (int tag : {OfficeLocationHeadView::kListTag, OfficeLocationHeadView::kMapTag}) {
        if (auto other = std::dynamic_pointer_cast<ui::Button>(view()->viewWithTag(tag))) {
            other->setSelected(false);
        }
    }
    button.setSelected(true);
    button.setTitleColor(ui::Color::rgb(228, 82, 50), ui::ControlState::Selected);
    double w = ui::Screen::main().width();
    // The map tag pages to offset w, the map's half, and the list tag pages to 0. Any other tag
    // changes the selection but not the page.
    if (button.tag() == OfficeLocationHeadView::kMapTag) scrollview->setContentOffset({w, 0});
    if (button.tag() == OfficeLocationHeadView::kListTag) scrollview->setContentOffset({0, 0});
}

void OfficeLocationViewController::showTableView() {
    // Both this and hideTableView end the pull-down header, so any finished sites request stops
    // its spinner.
    PullToRefresh::endHeader(*myTable);
    myTable->setBackgroundView(nullptr);
}

void OfficeLocationViewController::hideTableView() {
    myTable->setBackgroundView(myBGImageView);
    PullToRefresh::endHeader(*myTable);
}

void OfficeLocationViewController::loadNewData() {
    foundation::log("松手更新");
    if (!list_.hasCities()) {
        // Nothing to ask: the header would otherwise turn for good.
        PullToRefresh::endHeader(*myTable);
        return;
    }
    // The pull re-asks the row list_ holds as chosen, on the same path as a picker choice, HUD
    // included.
    getDataWithCityNumber(list_.selectRow());
}

void OfficeLocationViewController::loadMoreData() {
    foundation::log("上拉");
    // Only ends the footer; no request is made.
    PullToRefresh::endFooter(*myTable);
}

// --- The list ---

int OfficeLocationViewController::numberOfRows(ui::TableView&, int) {
    return list_.siteCount();
}

double OfficeLocationViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return OfficeLocationTableViewCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> OfficeLocationViewController::cellForRow(ui::TableView& table,
                                                                            ui::IndexPath at) {
    // The factory runs only when no cell is free for reuse.
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        return std::make_shared<OfficeLocationTableViewCell>(kCellIdentifier);
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Filled once the price types are known too; until then the frame alone.
    bool filled = list_.siteCount() > 0 && !list_.priceTypes().empty();
    // A row index past siteCount is cleared rather than read, so it never indexes past dataSource.
    if (filled && at.row < list_.siteCount()) {
        cell->setDataWithDictionary(list_.dataSource()[static_cast<size_t>(at.row)],
                                    list_.priceTypes());
    } else {
        cell->clear();
    }
    return cell;
}

void OfficeLocationViewController::didSelectRow(ui::TableView&, ui::IndexPath at) {
    auto city = list_.chosenCityName();
    // Taps before any sites are in, or with no chosen city name, do nothing.
    if (list_.siteCount() == 0 || !city || at.row >= list_.siteCount()) return;
    openSitePage(list_.dataSource()[static_cast<size_t>(at.row)], *city);
}

void OfficeLocationViewController::openSitePage(const nlohmann::json& site,
                                                const std::string& city) {
    auto page = std::make_shared<OfficeLocationMoreDetailViewController>();
    page->setMyDict(site);
    page->setCityName(city);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// --- The map ---

void OfficeLocationViewController::setPointDataWithArray(const nlohmann::json& sites,
                                                         const std::optional<std::string>& city) {
    // Both axes of every region use kRegionSpan, 0.02.
    ui::CoordinateSpan span{kRegionSpan, kRegionSpan};
    // With no sites, the map centres on (0, 0) with a single pin titled kNoSitePinTitle. That pin
    // carries no site row, so didSelectAnnotationView and detailButtonAction pass over it.
    if (!sites.is_array() || sites.empty()) {
        mapView->setRegion({{0, 0}, span});
        auto pin = MapViewAnnotation::initWithCoordinate2D({0, 0});
        pin->setTitle(kNoSitePinTitle);
        mapView->addAnnotation(pin);
        return;
    }
    for (const auto& site : sites) {
        // A site without a readable point has no pin; its row still shows in the list.
        auto point = LocalCoordinate::mapPoint(site);
        if (!point) continue;
        // The region is set once per site, so the map ends centred on the last site with a
        // readable point.
        mapView->setRegion({*point, span});
        auto pin = MapViewAnnotation::initWithCoordinate2D(*point);
        pin->setPinDict(site);
        pin->setCityName(city);
        pin->setTitle(Json::labelText(site, "project_name"));
        pin->setSubtitle(Json::labelText(site, "project_location"));
        mapView->addAnnotation(pin);
    }
}

std::shared_ptr<ui::AnnotationView> OfficeLocationViewController::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) {
    // No view is given for the user's own location.
    if (std::dynamic_pointer_cast<ui::UserLocation>(annotation)) return nullptr;
    auto view = SitePin::dequeue(map, annotation);
    // A dequeued view may already carry its detail button; adding one only when it is missing
    // keeps a single button per view.
    if (!view->rightCalloutAccessoryView()) {
        auto detail = ui::Button::detailDisclosure();
        detail->addAction(
            ui::ControlEvent::TouchUpInside,
            ui::weakCallback(this, &OfficeLocationViewController::detailButtonAction));
        view->setRightCalloutAccessoryView(detail);
    }
    return view;
}

void OfficeLocationViewController::didSelectAnnotationView(ui::MapView&, ui::AnnotationView& view) {
    auto pin = std::dynamic_pointer_cast<MapViewAnnotation>(view.annotation());
    // A pin without a site row, such as the no-site pin, leaves pinDict_ as it was.
    if (pin && pin->pinDict()) pinDict_ = pin->pinDict();
}

void OfficeLocationViewController::detailButtonAction() {
    foundation::log("详情");
    // The button's action has no argument naming its pin, so the first selected annotation decides
    // the site.
    auto selected = mapView->selectedAnnotations();
    auto pin =
        selected.empty() ? nullptr : std::dynamic_pointer_cast<MapViewAnnotation>(selected.front());
    // With no sites or no cities loaded, nothing opens, even for a pin still on the map.
    if (list_.siteCount() == 0 || !list_.hasCities() || !pin || !pin->pinDict()) return;
    // The pin's own city: a pin left from a city shown before opens with that city.
    auto city = pin->cityName() ? pin->cityName() : list_.chosenCityName();
    // With no city on the pin and none chosen in list_, the page gets an empty city.
    openSitePage(*pin->pinDict(), city.value_or(""));
}

void OfficeLocationViewController::createMaptitleViewBackgroundImage(MapTitleView& panel) {
    // Fills the panel with its background picture, a light grey, the tip text at 13 points, and
    // empty name and price.
    panel.detailImageView->setImage(ui::Image::named("img-title-bg"));
    panel.setBackgroundColor(ui::Color::gray(0.9));
    panel.addressLable->setText(Language::text("myqnpage.tablecell.userlist.tips.title"));
    panel.addressLable->setFont(ui::Font::system(13));
    panel.nameLable->setText("");
    panel.priceLable->setText("");
}
