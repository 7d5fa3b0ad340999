/*
 * Shows one member order as a table whose rows follow a layout chosen from the fields the opening
 * list set. viewDidLoad starts three independent requests: the order itself through
 * requestOrderInfo, and two code lists from QN_APP_SET_VALUE, the order statuses and the identity
 * types. Each answer stores its part and reloads the table, so cells are built from whatever has
 * come so far. A row's pay pushes the pay-way page; its cancel asks first, then posts
 * QN_APP_ORDER_CHANGE by bill_id and pops the page on a yes answer.
 */
#include "orders/lists/MyQNOrderDetailViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/MyQNCompanyAccountViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/lists/OrderInfoRequest.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// The dic_kind for identity types; didAnswerDicCode also compares against it to route the answer.
constexpr const char* kIdentityTypes = "IDENTITY_TYPE";

}  // namespace

MyQNOrderDetailViewController::Layout MyQNOrderDetailViewController::layout() const {
    // Read from what the list handed over, not from the order as it comes.
    if (isUnpaid == kIsUnpaid) return Layout::Unfinished;
    // The unpaid check comes first, so an order handed over with isUnpaid set to kIsUnpaid is laid
    // out as Unfinished even if order_status says cancelled.
    if (order_status == MemberOrderRecord::kCancelled) return Layout::Cancelled;
    return Layout::Plain;
}

// Every layout shares the Head, Middle, Foot core; Unfinished appends Invoice, and Cancelled puts
// Cancel before Foot, so for a cancelled order index 2 is Cancel and 3 is Foot.
std::vector<MyQNOrderDetailViewController::Row> MyQNOrderDetailViewController::rows() const {
    switch (layout()) {
        case Layout::Unfinished:
            return {Row::Head, Row::Middle, Row::Foot, Row::Invoice};
        case Layout::Cancelled:
            return {Row::Head, Row::Middle, Row::Cancel, Row::Foot};
        case Layout::Plain:
            break;
    }
    return {Row::Head, Row::Middle, Row::Foot};
}

double MyQNOrderDetailViewController::heightOf(Row row, Layout layout) {
    switch (row) {
        case Row::Head:
            return MyQNOrderDetailHeadTableViewCell::kHeight;
        case Row::Middle:
            // Only the middle row's height depends on the layout: the cancelled form uses
            // kCancelledHeight.
            return layout == Layout::Cancelled
                       ? MyQNOrderDetailMiddleTableViewCell::kCancelledHeight
                       : MyQNOrderDetailMiddleTableViewCell::kHeight;
        case Row::Foot:
            return MyQNOrderDetailFootTableViewCell::kHeight;
        case Row::Invoice:
            return MyQNUnpaidInvoiceTableViewCell::kHeight;
        case Row::Cancel:
            return MyQNOrderDetailCancelTableViewCell::kHeight;
    }
    // Reached only by a Row value outside the enum's cases.
    return 0;
}

void MyQNOrderDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    NavigationBar::setBackButtonTitle(*this, "");
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable_->setName("myTable");
    myTable_->setShowsVerticalScrollIndicator(false);
    myTable_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable_->setDataSource(this);
    myTable_->setDelegate(this);
    view()->addSubview(myTable_);
    // The three requests run independently and any can answer first; each reload rebuilds the rows
    // from the current myDict_, statuses_ and identityTypeArray_.
    bookingDetailRequestData();
    getDicCode(OrderStatusList::kDicKind);
    getDicCode(kIdentityTypes);
}

void MyQNOrderDetailViewController::bookingDetailRequestData() {
    requestOrderInfo(*this, order_header_id,
                     ui::weakCallback(this, &MyQNOrderDetailViewController::showOrder));
}

void MyQNOrderDetailViewController::showOrder(const nlohmann::json& order) {
    myDict_ = order;
    myTable_->reloadData();
}

void MyQNOrderDetailViewController::getDicCode(const std::string& kind) {
    // Sent through POSTOpenSrv without a token; a failure is only logged and leaves that list
    // unchanged.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SET_VALUE", {{"dic_kind", kind}},
        ui::weakCallback(this, &MyQNOrderDetailViewController::didAnswerDicCode, kind),
        logOnlyFailure("Request Error :"));
}

void MyQNOrderDetailViewController::didAnswerDicCode(std::string kind, const RequestOperation&,
                                                     QNRequestManager::Answer answer) {
    // The kind bound into the callback decides where the rows go. A non-yes status or a missing
    // result list keeps the old list, and any kind but kIdentityTypes is taken as the status list.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    if (!rows) return;
    if (kind == kIdentityTypes) {
        identityTypeArray_ = *rows;
    } else {
        statuses_.setRows(*rows);
    }
    myTable_->reloadData();
}

int MyQNOrderDetailViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(rows().size());
}

std::shared_ptr<ui::TableViewCell> MyQNOrderDetailViewController::cellForRow(ui::TableView&,
                                                                             ui::IndexPath at) {
    auto all = rows();
    // An index outside rows() falls back to a head cell rather than reading past the vector.
    Row row = at.row >= 0 && at.row < static_cast<int>(all.size()) ? all[at.row] : Row::Head;
    switch (row) {
        case Row::Head: {
            auto cell = std::make_shared<MyQNOrderDetailHeadTableViewCell>();
            cell->setDataWithDictionary(myDict_, statuses_);
            return cell;
        }
        case Row::Middle: {
            auto cell = std::make_shared<MyQNOrderDetailMiddleTableViewCell>();
            cell->setDataWithDictionary(myDict_);
            return cell;
        }
        case Row::Foot: {
            auto cell = std::make_shared<MyQNOrderDetailFootTableViewCell>();
            cell->setDataWithDictionary(myDict_, identityTypeArray_);
            return cell;
        }
        case Row::Invoice: {
            auto cell = std::make_shared<MyQNUnpaidInvoiceTableViewCell>();
            cell->setDataWithDictionary(myDict_);
            cell->setPayDelegate(this);
            return cell;
        }
        case Row::Cancel: {
            auto cell = std::make_shared<MyQNOrderDetailCancelTableViewCell>();
            cell->setDataWithDictionary(myDict_);
            return cell;
        }
    }
    return std::make_shared<ui::TableViewCell>();
}

double MyQNOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath at) {
    auto all = rows();
    // Same bounds check as cellForRow, but out-of-range rows get height 0; otherwise the height
    // comes from the row kind and the current layout.
    if (at.row < 0 || at.row >= static_cast<int>(all.size())) return 0;
    return heightOf(all[at.row], layout());
}

void MyQNOrderDetailViewController::addRightButton() {
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make(
        {.title = "现金账户",
         .action = ui::weakCallback(this, &MyQNOrderDetailViewController::rightButtonAction)}));
}

void MyQNOrderDetailViewController::rightButtonAction() {
    auto account = std::make_shared<MyQNCompanyAccountViewController>();
    // The identifier is read from the loaded order, not from order_header_id. When it is missing,
    // the account page gets an empty string and shows its empty state without asking.
    account->order_header_id =
        MemberOrderRecord::identifier(myDict_, "order_header_id").value_or("");
    if (auto navigation = navigationController()) navigation->pushViewController(account, true);
}

void MyQNOrderDetailViewController::payAction(ui::Button& button) {
    // Tag 1 is cancel and every other tag pays. The pay-way page gets the bill_id read from the
    // loaded order, while cancelling uses the bill_id the list handed over.
    if (button.tag() != 1) {
        auto payWay = std::make_shared<MyQNOrderPayWayViewController>();
        payWay->bill_id = MemberOrderRecord::identifier(myDict_, "bill_id").value_or("");
        if (auto navigation = navigationController()) navigation->pushViewController(payWay, true);
        return;
    }
    MessageAlert::show("是否确定取消订单", {.button = "确定",
                                            .onOk = ui::weakCallback(
                                                this, &MyQNOrderDetailViewController::cancelOrders),
                                            .cancelButton = "取消"});
}

void MyQNOrderDetailViewController::cancelOrders() {
    auto token = QNRequestManager::sharedManager().accessToken();
    // Nothing is sent without a token or a handed-over bill_id, even though the alert was already
    // confirmed; only a log line records it.
    if (!token || bill_id.empty()) {
        foundation::log("QN_APP_ORDER_CHANGE: not sent, no bill or nobody signed in");
        return;
    }
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ORDER_CHANGE", {{"oauth_token", *token}, {"bill_id", bill_id}},
        ui::alwaysCallback(this, &MyQNOrderDetailViewController::didAnswerCancel),
        logOnlyFailure("Request Error :"));
}

void MyQNOrderDetailViewController::didAnswerCancel(
    ui::WeakHandle<MyQNOrderDetailViewController> screen, const RequestOperation&,
    QNRequestManager::Answer answer) {
    // Checked with isResponseStatusYes, not the ForNotShowErrorMessage form the code lists use;
    // only a yes answer leaves the page, through the handle.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    screen.call(&MyQNOrderDetailViewController::leave);
}

void MyQNOrderDetailViewController::leave() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
