/*
 * Lists the gateway's answer to a product query about the products held in ScanProductData. Each
 * time the screen appears, requestProductInfo posts the query. didAnswer stores the answer's
 * result list in projectList and reloads the table. Sections are the entries of projectList, and
 * each section's rows are that entry's "product_list", reached through productsOf.
 */
#include "community/onsite/OnSiteBookingViewController.h"

#include "community/common/GatewayList.h"
#include "community/onsite/ScanProductData.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/WeakCallback.h"

OnSiteBookingViewController::OnSiteBookingViewController() {
    // Each name has to match the outlet of the same name in the layout given by layoutName.
    declareOutlet("lbStartDateTitle", lbStartDateTitle);
    declareOutlet("lbEndDateTitle", lbEndDateTitle);
    declareOutlet("lbStartDate", lbStartDate);
    declareOutlet("lbEndDate", lbEndDate);
    declareOutlet("lbNoResultText", lbNoResultText);
    declareOutlet("tableView", tableView);
}

void OnSiteBookingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    lbNoResultText->setHidden(true);
}

void OnSiteBookingViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // The query is made on every appearance, so coming back to the screen queries again.
    requestProductInfo();
}

void OnSiteBookingViewController::requestProductInfo() {
    nlohmann::json body = {
        {"checkin_date", "2015-06-30"},
        {"checkout_date", "2015-07-06"},
        {"product_info", ScanProductData::sharedInstance().productArray().dump(
                             4, ' ', false, nlohmann::json::error_handler_t::replace)}};
    QNRequestManager::sharedManager().POSTOpenSrv(
        kService, body, ui::weakCallback(this, &OnSiteBookingViewController::didAnswer),
        [](const RequestOperation*, const foundation::Error&) {
            // Deliberately silent: a test screen that keeps what it showed.
        });
}

void OnSiteBookingViewController::didAnswer(const RequestOperation&,
                                            QNRequestManager::Answer answer) {
    foundation::log("response  = {}", answer.logText());
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    // A result that is not a list of records leaves an empty list, so the table shows no sections.
    projectList = GatewayList::objects(ResponseHelper::getResultList(answer))
                      .value_or(nlohmann::json::array());
    tableView->reloadData();
}

const nlohmann::json* OnSiteBookingViewController::productsOf(int section) const {
    // A negative or past-the-end section gives null, as does an entry with no "product_list" list.
    if (section < 0 || static_cast<size_t>(section) >= projectList.size()) return nullptr;
    return foundation::Json::list(projectList[static_cast<size_t>(section)], "product_list");
}

int OnSiteBookingViewController::numberOfSections(ui::TableView&) {
    return static_cast<int>(projectList.size());
}

int OnSiteBookingViewController::numberOfRows(ui::TableView&, int section) {
    const auto* products = productsOf(section);
    // A section without a product list has no rows.
    return products ? static_cast<int>(products->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> OnSiteBookingViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell("cell", [&] {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "cell");
    });
    const auto* products = productsOf(indexPath.section);
    const nlohmann::json& product = (*products)[static_cast<size_t>(indexPath.row)];
    cell->textLabel()->setText(foundation::Json::labelText(product, "product_name"));
    cell->detailTextLabel()->setText(foundation::Json::labelText(product, "price"));
    return cell;
}
