/*
 * Drives one kind of order list. PagedList asks sendPage for each page, and the answer or failure
 * goes back to the list together with the request it belongs to. The table reads rows from
 * whichever tab the list shows. At load the controller also fetches the status list (dic codes)
 * that rows are drawn with and, for some kinds, the member's site visits. Cancelling runs
 * confirmCancel, then the alert, then cancelOrder, then a reload of the tab the cancel came from;
 * kind_ decides the filters, row style and what the detail and pay-way screens receive.
 */
#include "orders/lists/MemberOrderListViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/MyQNOrderDetailViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/lists/MyQNOrderTableViewCell.h"
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

void MemberOrderListViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(kind_.title);
    NavigationBar::setBackButtonTitle(*this, "");
    // The list covers the screen less 64 points, so a 375x667 screen gives a 375x603 area.
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    list_ = PagedList::make(
        *view(),
        {.tabTitles = kind_.tabTitles, .tabs = kind_.tabs, .area = ui::Rect(0, 0, w, h - 64)},
        ui::weakCallback(this, &MemberOrderListViewController::sendPage));
    list_->table->setDataSource(this);
    list_->table->setDelegate(this);
    list_->reload();
    // The status list arrives separately; when it does, the table is redrawn so rows drawn earlier
    // pick it up.
    getDicCode();
    if (kind_.asksSiteVisits) getLookHouseData();
}

void MemberOrderListViewController::viewWillAppear(bool) {
    // list_ is checked because it exists only after viewDidLoad, and only the first tab is
    // reloaded here.
    if (kind_.reloadsOnAppear && list_ && list_->shownTab() == 0) list_->reload();
}

void MemberOrderListViewController::sendPage(const PagedList::Request& request) {
    auto token = QNRequestManager::sharedManager().accessToken();
    // Failing the request, rather than just returning, tells the list that this page will not
    // come.
    if (!token) {
        // The member centre lets only a signed-in member in; without a token nothing is asked.
        foundation::log("QN_APP_ORDER_LIST: not sent, nobody is signed in");
        list_->didFail(request);
        return;
    }
    nlohmann::json parameters = {
        {"oauth_token", *token},
        {"order_status", request.tab == 0 ? kind_.firstFilter : kind_.secondFilter}};
    if (kind_.temp) parameters["temp"] = *kind_.temp;
    if (kind_.category) parameters["order_category"] = *kind_.category;
    // The paging keys are merged last, so they replace any key of the same name set above.
    parameters.update(PagedListState::pagingKeys(request));
    std::shared_ptr<ui::ProgressHUD> hud;
    // Only the first page of a kind with progressOverlay shows the overlay. Other pages only log
    // their page number, e.g. page 3 of tab 1 logs "otherPageCount-----3".
    if (request.kind == PagedListState::Kind::FirstPage && kind_.progressOverlay) {
        hud = ui::ProgressHUD::show(view());
    } else if (request.page) {
        foundation::log(request.tab == 0 ? "unpaidPageCount-----{}" : "otherPageCount-----{}",
                        *request.page);
    }
    // The request and the overlay are bound into both callbacks, so the outcome reaches the list
    // for the exact page asked and hides that page's overlay.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ORDER_LIST", parameters,
        ui::weakCallback(this, &MemberOrderListViewController::didAnswerPage, request, hud),
        ui::weakCallback(this, &MemberOrderListViewController::didFailPage, request, hud));
}

void MemberOrderListViewController::didAnswerPage(PagedList::Request request,
                                                  std::shared_ptr<ui::ProgressHUD> hud,
                                                  const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    // The overlay is hidden before the outcome is handled, so a refused answer does not leave it
    // showing.
    if (hud) hud->hide(true);
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        list_->didRefuse(request);
        return;
    }
    // Orders that are no list count as none.
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    const nlohmann::json* orders = results ? foundation::Json::list(*results, "orders") : nullptr;
    list_->didAnswer(request, orders ? *orders : nlohmann::json::array());
}

void MemberOrderListViewController::didFailPage(PagedList::Request request,
                                                std::shared_ptr<ui::ProgressHUD> hud,
                                                const RequestOperation*,
                                                const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    if (hud) hud->hide(true);
    list_->didFail(request);
}

void MemberOrderListViewController::getDicCode() {
    // The status list is asked through the open service, with no token.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SET_VALUE", {{"dic_kind", OrderStatusList::kDicKind}},
        ui::weakCallback(this, &MemberOrderListViewController::didAnswerDicCode),
        logOnlyFailure("error-----"));
}

void MemberOrderListViewController::didAnswerDicCode(const RequestOperation&,
                                                     QNRequestManager::Answer answer) {
    // A refused answer, or one with no result list, keeps the statuses already held.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    if (!rows) return;
    statuses_.setRows(*rows);
    list_->table->reloadData();
}

void MemberOrderListViewController::getLookHouseData() {
    auto user = QNLoginStatus::sharedInstance().userInfo();
    // With no signed-in user, or a user whose phone is not a text, phone is empty and nothing is
    // sent.
    auto phone = user ? foundation::Json::text(*user, "phone") : std::nullopt;
    if (!phone) {
        foundation::log("QN_APP_LOOK_HOUSE: not sent, no phone number is known");
        return;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", *phone}},
        ui::weakCallback(this, &MemberOrderListViewController::didAnswerLookHouse),
        logOnlyFailure("error-----"));
}

void MemberOrderListViewController::didAnswerLookHouse(const RequestOperation&,
                                                       QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    // Only a result list replaces the visits; otherwise the previous list stays, which is an empty
    // array at first.
    if (const nlohmann::json* visits = ResponseHelper::getResultList(answer))
        lookHouseDataSource_ = *visits;
}

int MemberOrderListViewController::numberOfRows(ui::TableView&, int) {
    // Counts only the rows of the tab shown, so switching tabs changes the count.
    return list_->shownCount();
}

std::shared_ptr<ui::TableViewCell> MemberOrderListViewController::cellForRow(ui::TableView& table,
                                                                             ui::IndexPath at) {
    // The empty record is static so the reference passed for a missing row stays valid; such a row
    // is drawn as an empty record.
    static const nlohmann::json kNoRecord = nlohmann::json::object();
    const nlohmann::json* record = list_->shownRow(at.row);
    std::shared_ptr<OrderRowCell> cell;
    // Tab 0 uses unpaid cells that report through ButtonActionDelegate; every other tab uses
    // finished cells.
    if (list_->shownTab() == 0) {
        auto unpaid =
            table.dequeueReusableCell(MyQNOrderUnpaidTableViewCell::kReuseIdentifier,
                                      [&] { return MyQNOrderUnpaidTableViewCell::create(); });
        unpaid->setButtonDelegate(this);
        cell = unpaid;
    } else {
        auto finished = table.dequeueReusableCell(MyQNOrderTableViewCell::kReuseIdentifier,
                                                  [&] { return MyQNOrderTableViewCell::create(); });
        finished->setOffersCancel(!kind_.finishedRowsShort);
        // The completed delegate is set only for kinds whose finished rows may cancel.
        if (kind_.finishedRowsCancel) finished->setCompletedButtonDelegate(this);
        cell = finished;
    }
    if (kind_.meetingRows) cell->setTitleString(OrderRowCell::kMeetingRoomTitle);
    cell->setDataWithDictionary(record ? *record : kNoRecord, at, statuses_);
    return cell;
}

double MemberOrderListViewController::heightForRow(ui::TableView&, ui::IndexPath at) {
    // Tab 0 rows are tall. Finished rows are short for kinds with short rows; otherwise their
    // height comes from the record, and they are short when the record is missing.
    if (list_->shownTab() == 0 || kind_.finishedRowsShort)
        return list_->shownTab() == 0 ? OrderRowCell::kTallHeight : OrderRowCell::kShortHeight;
    const nlohmann::json* record = list_->shownRow(at.row);
    return record ? MyQNOrderTableViewCell::heightFor(*record) : OrderRowCell::kShortHeight;
}

void MemberOrderListViewController::didSelectRow(ui::TableView& table, ui::IndexPath at) {
    table.deselectRow(at, true);
    const nlohmann::json* record = list_->shownRow(at.row);
    if (!record) return;
    auto detail = std::make_shared<MyQNOrderDetailViewController>();
    // An identifier that is not a text is handed on as "".
    detail->bill_id = MemberOrderRecord::identifier(*record, "bill_id").value_or("");
    detail->order_status = MemberOrderRecord::identifier(*record, "order_status").value_or("");
    detail->order_header_id =
        MemberOrderRecord::identifier(*record, "order_header_id").value_or("");
    // Only rows of the first tab mark the detail as unpaid.
    if (list_->shownTab() == 0) detail->isUnpaid = MyQNOrderDetailViewController::kIsUnpaid;
    if (kind_.detailTitle) detail->setTitle(*kind_.detailTitle);
    // Outside a navigation controller the detail is created but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void MemberOrderListViewController::customButtonAction(ui::Button& button,
                                                       ui::IndexPath indexPath) {
    // Unpaid rows come only from tab 0, so the row is read from that tab's state whichever tab is
    // shown.
    const nlohmann::json* record = list_->state().row(0, indexPath.row);
    if (button.tag() == OrderRowCell::kCancelTag) {
        confirmCancel(record, 0);
        return;
    }
    // Any tag other than the cancel tag is treated as pay, and a row that is no longer in the list
    // opens nothing.
    if (record) openPayWay(*record);
}

void MemberOrderListViewController::completedCustomButtonAction(ui::Button&,
                                                                ui::IndexPath indexPath) {
    // Finished-row cancels always belong to tab 1.
    confirmCancel(list_->state().row(1, indexPath.row), 1);
}

void MemberOrderListViewController::confirmCancel(const nlohmann::json* record, int tab) {
    auto orderHeaderId =
        record ? MemberOrderRecord::identifier(*record, "order_header_id") : std::nullopt;
    // An empty identifier counts as none, so no alert is shown.
    if (!orderHeaderId || orderHeaderId->empty()) {
        foundation::log("cancel: the tapped row names no order");
        return;
    }
    // The OK callback carries the identifier and tab; the cancel button only logs.
    MessageAlert::show(kCancelQuestion, {.button = "确定",
                                         .onOk = ui::weakCallback(
                                             this, &MemberOrderListViewController::didConfirmCancel,
                                             *orderHeaderId, tab),
                                         .cancelButton = "取消",
                                         .onCancel = [] { foundation::log("取消"); }});
}

void MemberOrderListViewController::didConfirmCancel(const std::string& orderHeaderId, int tab) {
    foundation::log("确定");
    cancelOrder(orderHeaderId, tab);
}

void MemberOrderListViewController::cancelOrder(const std::string& orderHeaderId, int tab) {
    auto token = QNRequestManager::sharedManager().accessToken();
    if (!token) {
        foundation::log("QN_APP_ORDER_CHANGE: not sent, nobody is signed in");
        return;
    }
    // alwaysCallback gives the static didAnswerCancel a WeakHandle to this screen, and the handler
    // reaches the screen only through that handle.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ORDER_CHANGE", {{"oauth_token", *token}, {"order_header_id", orderHeaderId}},
        ui::alwaysCallback(this, &MemberOrderListViewController::didAnswerCancel, tab),
        logOnlyFailure("error-----"));
}

void MemberOrderListViewController::didAnswerCancel(
    ui::WeakHandle<MemberOrderListViewController> screen, int tab, const RequestOperation&,
    QNRequestManager::Answer answer) {
    // A refused cancel changes nothing on screen.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    screen.call(&MemberOrderListViewController::reloadAfterCancel, tab);
}

void MemberOrderListViewController::reloadAfterCancel(int tab) {
    // The tab not shown is asked anew when the member switches back to it.
    if (tab == list_->shownTab()) list_->reload();
}

void MemberOrderListViewController::openPayWay(const nlohmann::json& record) {
    auto payWay = std::make_shared<MyQNOrderPayWayViewController>();
    payWay->bill_id = MemberOrderRecord::identifier(record, "bill_id").value_or("");
    payWay->order_header_id = MemberOrderRecord::identifier(record, "order_header_id").value_or("");
    // Only kinds that hand on instalments pass the instalment text and the whole record. Other
    // kinds pass "" and leave myDict untouched.
    if (kind_.handsInstalments) {
        payWay->installment_infoString = MemberOrderRecord::installmentInfo(record);
        payWay->myDict = record;
    } else {
        payWay->installment_infoString = "";
    }
    if (auto navigation = navigationController()) navigation->pushViewController(payWay, true);
}
