/*
 * Lays a repair form over a web page: a three-row table (city, site, repair text) with a submit
 * footer sits on top, and the page scrolls beneath it. City and site come from the ProjectListData
 * cache and are chosen with a shared picker; the chosen site's id is kept in nowLocationProjectId.
 * cellDetailMArray holds what each row shows and is what submitRepairReport reads. Submitting
 * posts the report and, once it is accepted, returns to the navigation root. A scanned or
 * passed-in product is queried, and its one-line description goes into the page through
 * pendingContent_ once the page has loaded.
 */
#include "community/repair/RepairReportViewController.h"

#include "community/repair/RepairContextTableCell.h"
#include "community/repair/RepairPageScript.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/DateFormatterFactory.h"
#include "core/util/QNColor.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

constexpr double kChoiceRowHeight = 40;
constexpr double kFooterHeight = 40;

}  // namespace

bool RepairReportViewController::isSmallScreen() {
    // Screens 500 pt high or less get the shorter table and text row, and the larger scroll when
    // the text row is edited.
    return ui::Screen::main().height() <= 500;
}

void RepairReportViewController::viewDidLoad() {
    BaseWebWiewController::viewDidLoad();
    webView->setScalesPageToFit(true);
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey, kTitleFallback));

    // Titles and details are indexed by row: 0 is the city, 1 the site, 2 the repair text.
    cellTitleTextArray = {Language::text("homepage.choosecity.title", ""),
                          Language::text("homepage.choosestore.title", ""), "报修内容"};
    cellDetailMArray = {"", "", ""};

    double width = ui::Screen::main().width();
    double tableHeight = isSmallScreen() ? 280 : 330;
    // The table is inset 11 pt on each side, so a 375 pt wide screen gives a table 353 pt wide.
    repairTable = std::make_shared<ui::TableView>(ui::Rect(11, 11, width - 22, tableHeight));
    repairTable->setDataSource(this);
    repairTable->setDelegate(this);
    repairTable->setShowsVerticalScrollIndicator(false);
    repairTable->setShowsHorizontalScrollIndicator(false);
    repairTable->setBounces(false);
    repairTable->setAlwaysBounceVertical(false);
    repairTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    repairTable->setBorder(1, QNColor::borderColor());
    repairTable->setCornerRadius(5);

    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
    footer->setBackgroundColor(ui::Color::white());
    // The button is centred: on a 375 pt screen the 220 pt button starts at x 77.5.
    auto submit = PrimaryButton::make(ui::Rect((width - 220) / 2, 5, 220, 30), "确认提交");
    submit->setName("submitButton");
    submit->addAction(ui::ControlEvent::TouchUpInside, ui::weakCallback(this, [this](ui::Control&) {
                          // The typed text is copied into cellDetailMArray before the report is
                          // built from it.
                          contextViewResignFirstResponder();
                          submitRepairReport();
                      }));
    footer->addSubview(submit);
    repairTable->setTableFooterView(footer);
    view()->addSubview(repairTable);
    // The page starts below the form that lies over its top.
    webView->scrollView()->setContentInset({repairTable->frame().maxY() + 11, 0, 0, 0});

    // setCellDetailLabelWithCellRow stores into cellDetailMArray, which cellForRow reads, so the
    // preselection shows whenever the rows are made.
    prepareCityAndProjectList();

    double height = ui::Screen::main().height();
    myPickerView =
        CustomPickerView::create({0, height - ui::Screen::kTopBarsHeight, width, height * 3 / 5});
    view()->addSubview(myPickerView);

    // The page load and the product query run side by side; whichever ends last, the description
    // reaches the page through pendingContent_.
    if (passInProduct) {
        loadWebViewWithUrlString(ServerPath::urlForPath(kRepairPagePath));
        getProductDescription(passInProduct);
    }
}

void RepairReportViewController::prepareCityAndProjectList() {
    auto& cache = ProjectListData::shareInstance();
    // This weak callback is handed to the cache and makes the form leave.
    auto cities = cache.getCityListIfResultNullBlock(
        ui::weakCallback(this, &RepairReportViewController::leaveForEmptyCache));
    cityArray = cities.value_or(ProjectListData::CityList{});
    // With no cities, rows 0 and 1 stay empty and no site id is chosen.
    if (cityArray.empty()) return;
    cityDictionary = cache.getCityDictionary();
    setCellDetailLabelWithCellRow(0, cityArray.front());
    cityProjectDictionary = cache.getCityProjectDictionaryIfResultNullBlock(nullptr);
    // The first city's first site is chosen as well: its name fills row 1 and its id becomes
    // nowLocationProjectId.
    if (const auto* sites = cityProjectDictionary.find(cityArray.front());
        sites && !sites->empty()) {
        const auto& first = *sites->begin();
        setCellDetailLabelWithCellRow(1, first.first);
        nowLocationProjectId = first.second;
    }
}

void RepairReportViewController::leaveForEmptyCache() {
    // Asked while the form is being pushed: it leaves once the push is done.
    foundation::RunLoop::main().post(ui::weakCallback(this, [this] {
        // If the form is no longer in a navigation stack by then, nothing happens.
        if (auto navigation = navigationController()) {
            navigation->removeViewController(shared_from_this(), true);
        }
    }));
}

void RepairReportViewController::setCellDetailLabelWithCellRow(int row, const std::string& text) {
    // A row outside 0 to 2 is ignored.
    if (row < 0 || row >= static_cast<int>(cellDetailMArray.size())) return;
    cellDetailMArray[static_cast<size_t>(row)] = text;
    // The text is kept even when there is no table or no loaded cell, because cellForRow reads
    // cellDetailMArray when it makes the row.
    if (!repairTable) return;
    auto cell = std::dynamic_pointer_cast<ConferenceHeaderTableCell>(
        repairTable->cellForRowAtIndexPath({0, row}));
    if (cell) cell->cellDetailLabel->setText(text);
}

std::shared_ptr<ui::TextView> RepairReportViewController::contextView() {
    // Null when there is no table, or when the table's row-2 cell is not a RepairContextTableCell.
    auto cell = std::dynamic_pointer_cast<RepairContextTableCell>(
        repairTable ? repairTable->cellForRowAtIndexPath({0, 2}) : nullptr);
    return cell ? cell->contextView : nullptr;
}

void RepairReportViewController::contextViewResignFirstResponder() {
    auto context = contextView();
    if (!context) return;
    context->resignFirstResponder();
    // This undoes the scroll that didBeginEditing made for the keyboard.
    repairTable->setContentOffset({0, 0});
    // This copy is what submitRepairReport sends, so the text view must be resigned here before a
    // submit.
    cellDetailMArray[2] = context->text();
}

int RepairReportViewController::numberOfRows(ui::TableView&, int) {
    return 3;
}

double RepairReportViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    // Rows 0 and 1 are 40 pt high; the text row is 150 pt on small screens and 200 pt on others.
    if (indexPath.row < 2) return kChoiceRowHeight;
    return isSmallScreen() ? 150 : 200;
}

std::shared_ptr<ui::TableViewCell> RepairReportViewController::cellForRow(ui::TableView&,
                                                                          ui::IndexPath indexPath) {
    size_t row = static_cast<size_t>(indexPath.row);
    if (row < 2) {
        // Each call loads a fresh cell from its layout; no cell is reused.
        auto cell = ConferenceHeaderTableCell::load();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->cellTitleLabel->setText(cellTitleTextArray[row]);
        cell->cellDetailLabel->setText(cellDetailMArray[row]);
        return cell;
    }
    auto cell = RepairContextTableCell::load();
    cell->cellTitleLabel->setText(cellTitleTextArray[2]);
    cell->contextView->setText(cellDetailMArray[2]);
    // The form becomes the text view's delegate so that didBeginEditing can scroll the table.
    cell->contextView->setDelegate(this);
    return cell;
}

void RepairReportViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    // Any typed text is saved before a picker opens.
    contextViewResignFirstResponder();
    if (indexPath.row == 0) {
        if (cityArray.empty()) return;
        myPickerView->setPickerViewDataItemsAfterSelectOKButtonBlock(
            cityArray, ui::weakCallback(this, &RepairReportViewController::pickCity));
    } else if (indexPath.row == 1) {
        // The sites offered are those of the city shown in row 0, which may have none.
        const auto* sites = cityProjectDictionary.find(cellDetailMArray[0]);
        if (!sites || sites->empty()) return;
        myPickerView->setPickerViewDataItemsAfterSelectOKButtonBlock(
            sites->keys(), ui::weakCallback(this, &RepairReportViewController::pickSite));
    }
}

void RepairReportViewController::pickCity(int index) {
    if (index < 0 || index >= static_cast<int>(cityArray.size())) return;
    const std::string& picked = cityArray[static_cast<size_t>(index)];
    // Picking the city already shown keeps its site and project id.
    if (picked == cellDetailMArray[0]) return;
    setCellDetailLabelWithCellRow(0, picked);
    const auto* sites = cityProjectDictionary.find(picked);
    // A city with no sites clears row 1 and the project id, so a report sent then carries a null
    // project.
    if (!sites || sites->empty()) {
        setCellDetailLabelWithCellRow(1, "");
        nowLocationProjectId = nullptr;
        return;
    }
    const auto& first = *sites->begin();
    setCellDetailLabelWithCellRow(1, first.first);
    nowLocationProjectId = first.second;
}

void RepairReportViewController::pickSite(int index) {
    const auto* sites = cityProjectDictionary.find(cellDetailMArray[0]);
    if (!sites) return;
    // The index refers to keys() in the order handed to the picker in didSelectRow.
    auto names = sites->keys();
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string& picked = names[static_cast<size_t>(index)];
    // Picking the site already shown changes nothing.
    if (picked == cellDetailMArray[1]) return;
    setCellDetailLabelWithCellRow(1, picked);
    nowLocationProjectId = *sites->find(picked);
}

void RepairReportViewController::didBeginEditing(ui::TextView&) {
    // The text row clears the keyboard.
    repairTable->setContentOffset({0, isSmallScreen() ? 80.0 : 40.0});
}

void RepairReportViewController::submitRepairReport() {
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    // city_id is null when row 0 holds a name missing from cityDictionary, such as an empty
    // string.
    const nlohmann::json* cityId = cityDictionary.find(cellDetailMArray[0]);
    auto userInfo = QNLoginStatus::sharedInstance().userInfo();
    const nlohmann::json* userId =
        userInfo ? NSNull::getObjectForKey(*userInfo, "user_id") : nullptr;
    nlohmann::json body = {
        {"city_id", cityId ? *cityId : nlohmann::json()},
        {"project_id", nowLocationProjectId},
        {"user_id", userId ? *userId : nlohmann::json()},
        {"repair_context", cellDetailMArray[2]},
    };
    // Each handler gets the form as a handle plus the overlay, so the overlay is hidden on success
    // and on failure alike.
    QNRequestManager::sharedManager().POSTAuthSrv(
        kReportService, body,
        ui::alwaysCallback(this, &RepairReportViewController::didAnswerReport, overlay),
        ui::alwaysCallback(this, &RepairReportViewController::didFailReport, overlay));
}

void RepairReportViewController::didAnswerReport(Handle form, Overlay overlay,
                                                 const RequestOperation&,
                                                 QNRequestManager::Answer answer) {
    foundation::log("response = {}", answer.logText());
    // A refused report hides the overlay and shows no alert.
    if (ResponseHelper::isResponseStatusYes(answer)) {
        // An accepted report always says so: a silent form invites the member to send it again.
        auto results = answer.resultText();
        showReported(form,
                     results ? *results : Language::text("repair_page.success", "报修已提交"));
    }
    overlay->hide(true);
}

void RepairReportViewController::didFailReport(Handle, Overlay overlay, const RequestOperation*,
                                               const foundation::Error& error) {
    foundation::log("error {}", error.describe());
    MessageAlert::show("报修失败");
    overlay->hide(true);
}

void RepairReportViewController::showReported(Handle form, const std::string& message) {
    // Tapping OK reaches leaveToRoot through the form's handle.
    MessageAlert::show(message, {.button = "确定",
                                 .onOk = form.callback(&RepairReportViewController::leaveToRoot)});
}

void RepairReportViewController::leaveToRoot() {
    // Outside a navigation stack nothing happens.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void RepairReportViewController::onScanProduct(const nlohmann::json& code) {
    foundation::log("onScanProduct");
    getProductDescription(code);
}

void RepairReportViewController::getProductDescription(const std::optional<nlohmann::json>& code) {
    foundation::log("getProductDescription");
    // Without a code no query is made.
    if (!code) return;
    // Today's date, as yyyy-MM-dd, is sent as both check-in and check-out.
    auto today = DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd")
                     .format(foundation::RunLoop::main().clock().wallNow());
    nlohmann::json body = {{"checkin_date", today},
                           {"checkout_date", today},
                           {"product_info", nlohmann::json::array({*code})},
                           {"temp", "Y"}};
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        kProductService, body,
        ui::weakCallback(this, &RepairReportViewController::didAnswerProduct, overlay),
        ui::weakCallback(this, &RepairReportViewController::didFailProduct, overlay));
}

void RepairReportViewController::didAnswerProduct(const Overlay& overlay, const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    foundation::log("response = {}", answer.logText());
    if (ResponseHelper::isResponseStatusYes(answer)) {
        const nlohmann::json* sites = ResponseHelper::getResultList(answer);
        // Only the first site's first product is used, and only when it is an object; any other
        // answer adds nothing to the page.
        if (sites && sites->is_array() && !sites->empty()) {
            const nlohmann::json* products = foundation::Json::list(sites->front(), "product_list");
            if (products && !products->empty() && products->front().is_object()) {
                addContentWithProductDetail(&products->front());
            }
        }
    }
    overlay->hide(true);
}

void RepairReportViewController::didFailProduct(const Overlay& overlay, const RequestOperation*,
                                                const foundation::Error& error) {
    foundation::log("error {}", error.describe());
    overlay->hide(true);
}

void RepairReportViewController::addContentWithProductDetail(const nlohmann::json* product) {
    if (!product) return;
    addContentString(RepairPageScript::productLine(*product));
}

void RepairReportViewController::addContentString(const std::string& text) {
    foundation::log("addContentString");
    // A newer line replaces one still waiting.
    pendingContent_ = text;
    // The line is applied at once only when the page has a URL and is not loading; otherwise
    // didFinishLoad applies it.
    if (webView && !webView->isLoading() && !webView->url().empty()) applyPendingContent();
}

void RepairReportViewController::applyPendingContent() {
    if (!pendingContent_ || !webView) return;
    webView->stringByEvaluatingJavaScript(RepairPageScript::setContentScript(*pendingContent_));
    // Clearing it after running keeps later page loads from setting the line again.
    pendingContent_.reset();
}

void RepairReportViewController::didFinishLoad(web::WebView& page) {
    // The base class handles the load first, then the waiting line is put in.
    BaseWebWiewController::didFinishLoad(page);
    applyPendingContent();
}
