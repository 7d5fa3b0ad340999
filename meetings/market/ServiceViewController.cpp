/*
 * Runs the services marketplace screen. On load it asks for three code lists in a chain, cities
 * then categories then filters, and each list's answer sends the next step; after the last step it
 * asks for the vendors. Every list and every choice lives in query_, which also numbers vendor
 * requests so that an overlapping older answer is dropped. A tab opens the choice panel with a
 * copy of that tab's list, and a chosen row asks for the vendors again. One delegate serves both
 * tables and tells them apart by tag.
 */
#include "meetings/market/ServiceViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/util/ValueText.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "meetings/market/ServiceTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

// Reuse identifiers; kVendorCell is used only for the vendor list and kChoiceCell only for the
// choice list.
constexpr const char* kVendorCell = "cell2";
constexpr const char* kChoiceCell = "cell1";
constexpr double kChoiceRowHeight = 40;
constexpr double kChoiceHeaderHeight = 40;

}  // namespace

void ServiceViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle(kTitle);
    MenuButton::addMenuButton(*this);

    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    selectTopView = ServiceTopSelectView::create({0, 0, w, 60});
    selectTopView->buttonBlock = ui::weakCallback(this, &ServiceViewController::buttonAction);
    view()->addSubview(selectTopView);

    // The vendor table is tagged and given this controller as data source and delegate. The shared
    // table callbacks below depend on that tag to pick rows, heights and headers.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 57, w, h - 124));
    myTable->setTag(kVendorListTag);
    myTable->setName("vendorList");
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setRowHeight(ServiceTableViewCell::kRowHeight);
    myTable->setSectionHeaderHeight(0);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    PullToRefresh::attach(*myTable, ui::weakCallback(this, &ServiceViewController::loadNewData),
                          ui::weakCallback(this, &ServiceViewController::loadMoreData));
    view()->addSubview(myTable);

    // The panel has to exist before headView and before any answer: buttonAction, closePanel and
    // the choice list's header all reach these views.
    initSelectTableView();
    headView = ServiceSelectView::create({0, 0, 2 * w / 3, kChoiceHeaderHeight});
    headView->buttonBlock = ui::weakCallback(this, &ServiceViewController::close);

    // Starts the chain; the vendor request only follows from the chain's answers or from
    // takeNullList.
    requesetCityNameData();
    // Made before any answer can arrive: answers come later, on the main loop.
    createBackgroundImageWhenWithoutData();
}

void ServiceViewController::initSelectTableView() {
    double w = ui::Screen::main().width();
    bgImageView = std::make_shared<ui::ImageView>(ui::Rect(w / 3 - 20, 57, 2 * w / 3 + 20, 310));
    bgImageView->setImage(ui::Image::named("bg_rightmenu"));
    bgImageView->setUserInteractionEnabled(true);
    bgImageView->setName("choicePanel");
    bgImageView->setAlpha(0);
    view()->addSubview(bgImageView);

    seleceTableView = std::make_shared<ui::TableView>(ui::Rect(20, 0, 2 * w / 3, 290));
    seleceTableView->setTag(kSelectListTag);
    seleceTableView->setName("choiceList");
    seleceTableView->setTableFooterView(std::make_shared<ui::View>(ui::Rect(0, 0, 0, 0)));
    seleceTableView->setDataSource(this);
    seleceTableView->setDelegate(this);
    bgImageView->addSubview(seleceTableView);
}

void ServiceViewController::createBackgroundImageWhenWithoutData() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myBGImageView = CustomBGImageView::create({0, 0, w, h - 64});
}

// --- The chain ---

void ServiceViewController::requesetCityNameData() {
    sendStep(Kind::City);
}

void ServiceViewController::requestTypeData() {
    sendStep(Kind::Category);
}

void ServiceViewController::requesetScreeningData() {
    sendStep(Kind::Filter);
}

// The city step sends null parameters to QN_APP_SITE_SERVICE. The category and filter steps send
// the same service with a different dic_kind. The step and its HUD ride along in both callbacks so
// that one handler serves all three.
void ServiceViewController::sendStep(Kind step) {
    auto hud = ui::ProgressHUD::show(view());
    nlohmann::json parameters;
    if (step == Kind::Category) parameters = {{"dic_kind", "SERVICES_CATALOG"}};
    if (step == Kind::Filter) parameters = {{"dic_kind", "SERVICES_CHOOSE"}};
    QNRequestManager::sharedManager().POSTOpenSrv(
        step == Kind::City ? "QN_APP_SITE_SERVICE" : "QN_APP_SET_VALUE", parameters,
        ui::weakCallback(this, &ServiceViewController::didAnswerStep, step, hud),
        ui::weakCallback(this, &ServiceViewController::didFailStep, step, hud));
}

// Only a list answer moves the chain on. A refusal shows the empty picture and stops the chain, so
// the later lists and the vendors are not asked for until a pull or a choice.
void ServiceViewController::didAnswerStep(Kind step, std::shared_ptr<ui::ProgressHUD> hud,
                                          const RequestOperation&,
                                          QNRequestManager::Answer answer) {
    hud->hide(true);
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("ERROR :{}", answer.codeText());
        showEmptyPicture(true);
        answer.showCode();
        return;
    }
    const nlohmann::json* results = ResponseHelper::getResultList(answer);
    if (!results) {
        // Null results, or results that are no list: the same as no list at all.
        takeNullList(step);
        return;
    }
    endPullDown();
    showEmptyPicture(false);
    // takeList makes the kind's code "all", so the tab label is reset to the matching "所有" text.
    query_.takeList(step, *results);
    selectTopView->valueLabel(step)->setText(ServiceVendorQuery::kAllText);
    // Each step sends the next one. Only the filter step asks for the vendors, so the first vendor
    // request goes out once all three lists have been tried.
    if (step == Kind::City) requestTypeData();
    if (step == Kind::Category) requesetScreeningData();
    if (step == Kind::Filter) requestServiceVendorDataWithCatalog();
    // The vendor table shows only query_.dataSource(); reloading here refreshes it after a step
    // has changed the lists or the empty picture.
    myTable->reloadData();
}

// A missing list stops the chain at that step. Without cities nothing more is asked. Without
// categories the filter step is skipped and both tabs are disabled, but the vendors are still
// asked for when cities arrived. Without filters the vendors are asked for only when both earlier
// lists arrived.
void ServiceViewController::takeNullList(Kind step) {
    switch (step) {
        case Kind::City:
            showEmptyPicture(true);
            return;
        case Kind::Category:
            selectTopView->disableTab(Kind::Category, kNoDataText);
            selectTopView->disableTab(Kind::Filter, kNoDataText);
            if (query_.isLoaded(Kind::City)) requestServiceVendorDataWithCatalog();
            return;
        case Kind::Filter:
            selectTopView->disableTab(Kind::Filter, kNoDataText);
            if (query_.isLoaded(Kind::Category) && query_.isLoaded(Kind::City)) {
                requestServiceVendorDataWithCatalog();
            }
            return;
    }
}

// A failed step is not retried, and no later step or vendor request follows from it.
void ServiceViewController::didFailStep(Kind step, std::shared_ptr<ui::ProgressHUD> hud,
                                        const RequestOperation*, const foundation::Error& error) {
    hud->hide(true);
    foundation::log("error-----{}", error.describe());
    // A pull during the filters' step ends with its own vendor answer.
    if (step != Kind::Filter) endPullDown();
    showEmptyPicture(true);
}

// --- The vendors ---

void ServiceViewController::requestServiceVendorDataWithCatalog() {
    auto hud = ui::ProgressHUD::show(view());
    auto request = query_.beginVendorRequest();
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SERVICE_VENDOR", request.parameters,
        ui::weakCallback(this, &ServiceViewController::didAnswerVendors, request, hud),
        ui::weakCallback(this, &ServiceViewController::didFailVendors, request, hud));
}

void ServiceViewController::didAnswerVendors(ServiceVendorQuery::VendorRequest request,
                                             std::shared_ptr<ui::ProgressHUD> hud,
                                             const RequestOperation&,
                                             QNRequestManager::Answer answer) {
    hud->hide(true);
    // The pull ends before the newest-request check, so even a dropped answer releases a pull that
    // is waiting.
    endPullDown();
    // Only the newest request's answer changes the rows or closes the panel. For example, if a
    // city choice sends request 3 and a category choice sends request 4, a late answer to 3 is
    // logged and dropped.
    if (!query_.isLatest(request)) {
        foundation::log("vendors of an earlier choice: dropped");
        return;
    }
    // The panel closes only once the newest choice is answered, whatever that answer is.
    closePanel();
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("ERROR :{}", answer.codeText());
        // The rows stay only when they answer the same choice; another choice's rows would
        // stand under the new one.
        if (query_.refused(request)) myTable->reloadData();
        showEmptyPicture(true);
        return;
    }
    const nlohmann::json* results = ResponseHelper::getResultList(answer);
    // A successful answer with no list is treated as no vendors. The rows are cleared so that a
    // previous choice's vendors are not left on screen.
    if (!results) {
        query_.clearVendors();
        showEmptyPicture(true);
        myTable->reloadData();
        return;
    }
    showEmptyPicture(false);
    // takeVendors also records which parameters these rows answer, which is what refused compares
    // against later.
    query_.takeVendors(request, *results);
    myTable->reloadData();
    foundation::log("error-----{}", query_.dataSource().dump());
}

void ServiceViewController::didFailVendors(ServiceVendorQuery::VendorRequest request,
                                           std::shared_ptr<ui::ProgressHUD> hud,
                                           const RequestOperation*,
                                           const foundation::Error& error) {
    hud->hide(true);
    endPullDown();
    foundation::log("error-----{}", error.describe());
    // The stale check comes after the pull ends and after logging, so a failed older request only
    // ends the pull.
    if (!query_.isLatest(request)) return;
    closePanel();
    query_.clearVendors();
    showEmptyPicture(true);
    myTable->reloadData();
}

// A pull refreshes the vendors for the codes already chosen; the three code lists are not asked
// for again.
void ServiceViewController::loadNewData() {
    foundation::log("松手更新");
    requestServiceVendorDataWithCatalog();
}

// There is no paging: a pull from below is ended at once and loads nothing.
void ServiceViewController::loadMoreData() {
    foundation::log("上拉");
    PullToRefresh::endFooter(*myTable);
}

void ServiceViewController::showEmptyPicture(bool shown) {
    // Showing the empty picture swaps the table's background view; passing null removes it.
    myTable->setBackgroundView(shown ? myBGImageView : nullptr);
}

void ServiceViewController::endPullDown() {
    PullToRefresh::endHeader(*myTable);
}

// --- The drop-down ---

void ServiceViewController::buttonAction(ui::Button& button) {
    bgImageView->setAlpha(1);
    int index = button.tag() - ServiceTopSelectView::kButtonTag;
    if (index < 0 || index >= ServiceTopSelectView::kTabCount) return;
    auto kind = static_cast<Kind>(index);
    selectKind_ = kind;
    selectDataSource_ = query_.list(kind);
    headView->titleLable->setText(selectTopView->valueLabel(kind)->text());
    foundation::log("{}", headView->titleLable->text());
    seleceTableView->reloadData();
}

void ServiceViewController::close() {
    closePanel();
}

void ServiceViewController::closePanel() {
    bgImageView->setAlpha(0);
}

// Works only after a tab has opened the panel. The row is an index into the kind's list in query_,
// and choose answers none for an index past its end. A valid choice sets the code, updates the tab
// and sends a numbered vendor request.
void ServiceViewController::chooseRow(int row) {
    if (!selectKind_ || row < 0) return;
    auto text = query_.choose(*selectKind_, static_cast<size_t>(row));
    if (!text) return;
    selectTopView->valueLabel(*selectKind_)->setText(*text);
    // The header follows a city at once; the other kinds show their choice when it opens next.
    if (*selectKind_ == Kind::City) headView->titleLable->setText(*text);
    requestServiceVendorDataWithCatalog();
}

// --- The two lists ---

int ServiceViewController::numberOfRows(ui::TableView& table, int) {
    const nlohmann::json& rows =
        table.tag() == kSelectListTag ? selectDataSource_ : query_.dataSource();
    return static_cast<int>(rows.size());
}

double ServiceViewController::heightForRow(ui::TableView& table, ui::IndexPath) {
    return table.tag() == kSelectListTag ? kChoiceRowHeight : ServiceTableViewCell::kRowHeight;
}

double ServiceViewController::heightForHeader(ui::TableView& table, int) {
    return table.tag() == kSelectListTag ? kChoiceHeaderHeight : 0;
}

std::shared_ptr<ui::View> ServiceViewController::viewForHeader(ui::TableView& table, int) {
    return table.tag() == kSelectListTag ? std::shared_ptr<ui::View>(headView) : nullptr;
}

// A row past its list gets a blank text, or an empty object for a vendor cell, rather than an
// out-of-range read.
std::shared_ptr<ui::TableViewCell> ServiceViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath at) {
    auto row = static_cast<size_t>(at.row);
    if (table.tag() == kSelectListTag) {
        auto cell = table.dequeueReusableCell(kChoiceCell, [] {
            return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                       kChoiceCell);
        });
        cell->textLabel()->setTextColor(ui::Color::black());
        cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
        cell->textLabel()->setText(
            selectKind_ && row < selectDataSource_.size()
                ? ServiceVendorQuery::rowText(*selectKind_, selectDataSource_[row])
                : "");
        return cell;
    }
    auto cell = table.dequeueReusableCell(
        kVendorCell, [&] { return std::make_shared<ServiceTableViewCell>(kVendorCell); });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const nlohmann::json& vendors = query_.dataSource();
    cell->setDataWithDictionary(row < vendors.size() ? vendors[row] : nlohmann::json::object());
    return cell;
}

// A choice-list tap changes the query, and a vendor-list tap opens that vendor's detail.
void ServiceViewController::didSelectRow(ui::TableView& table, ui::IndexPath at) {
    table.deselectRow(at, true);
    if (table.tag() == kSelectListTag) {
        chooseRow(at.row);
    } else {
        openVendor(at.row);
    }
}

// The detail gets the vendor's record from query_'s rows. A row outside them, or a screen with no
// navigation controller, opens nothing.
void ServiceViewController::openVendor(int row) {
    const nlohmann::json& vendors = query_.dataSource();
    if (row < 0 || static_cast<size_t>(row) >= vendors.size()) return;
    auto detail = std::make_shared<ServiceDetailViewController>();
    detail->myDict = vendors[static_cast<size_t>(row)];
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
