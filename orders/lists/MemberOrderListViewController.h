#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/PagedList.h"
#include "core/widgets/ParentController.h"
#include "orders/lists/ButtonActionDelegate.h"
#include "orders/lists/OrderListKind.h"
#include "orders/lists/OrderStatusList.h"
#include "ui/ProgressHUD.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/WeakHandle.h"

// The member's orders of one kind in two tabs (unfinished and finished), each paged on from
// its first page by pulling up and asked anew by pulling down or switching to it. A row opens
// the order's detail; an unfinished row's pay button opens its pay-way page; a cancel button
// asks for confirmation and cancels that order. The paging lives in the PagedList.
//
// A cancel confirmation keeps the identifier of the order whose button was tapped, not its
// place in the list: a reload while the alert is open cannot turn it into another order's. A
// refused cancel says so even when the member has left the list meanwhile.
class MemberOrderListViewController : public ParentController,
                                      public ButtonActionDelegate,
                                      public CompletedButtonActionDelegate,
                                      private ui::TableViewDataSource,
                                      private ui::TableViewDelegate {
public:
    static constexpr const char* kCancelQuestion = "是否确定取消订单";

    explicit MemberOrderListViewController(OrderListKind kind) : kind_(std::move(kind)) {}

    const OrderListKind& kind() const { return kind_; }
    const std::shared_ptr<PagedList>& list() const { return list_; }
    const OrderStatusList& dicCodeArray() const { return statuses_; }
    const nlohmann::json& lookHouseDataSource() const { return lookHouseDataSource_; }

    // The tabs' first pages and next pages (what the pull controls and the tabs do).
    void loadNewData() { list_->reload(); }
    void loadMoreData() { list_->loadMore(); }

    // The rows' reports.
    void customButtonAction(ui::Button& button, ui::IndexPath indexPath) override;
    void completedCustomButtonAction(ui::Button& button, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath at) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void sendPage(const PagedList::Request& request);
    void didAnswerPage(PagedList::Request request, std::shared_ptr<ui::ProgressHUD> hud,
                       const RequestOperation&, QNRequestManager::Answer answer);
    void didFailPage(PagedList::Request request, std::shared_ptr<ui::ProgressHUD> hud,
                     const RequestOperation*, const foundation::Error& error);
    void getDicCode();
    void didAnswerDicCode(const RequestOperation&, QNRequestManager::Answer answer);
    void getLookHouseData();
    void didAnswerLookHouse(const RequestOperation&, QNRequestManager::Answer answer);

    // Asks whether to cancel the order of `record`; nothing when it names no order.
    void confirmCancel(const nlohmann::json* record, int tab);
    void didConfirmCancel(const std::string& orderHeaderId, int tab);
    void cancelOrder(const std::string& orderHeaderId, int tab);
    static void didAnswerCancel(ui::WeakHandle<MemberOrderListViewController> screen, int tab,
                                const RequestOperation&, QNRequestManager::Answer answer);
    void reloadAfterCancel(int tab);
    void openPayWay(const nlohmann::json& record);

    OrderListKind kind_;
    std::shared_ptr<PagedList> list_;
    OrderStatusList statuses_;
    nlohmann::json lookHouseDataSource_ = nlohmann::json::array();
    bool appearedOnce_ = false;
};

// The three lists of the member centre and the older generic list.
class MyQNShortRentViewController : public MemberOrderListViewController {
public:
    MyQNShortRentViewController() : MemberOrderListViewController(OrderListKind::shortRent()) {}
};

class MyQNLongRentViewController : public MemberOrderListViewController {
public:
    MyQNLongRentViewController() : MemberOrderListViewController(OrderListKind::longRent()) {}
};

class MyQNMeetingViewController : public MemberOrderListViewController {
public:
    MyQNMeetingViewController() : MemberOrderListViewController(OrderListKind::meetings()) {}
};

// Nothing opens it: the member centre opens the three lists above instead.
class MyQNOrderViewController : public MemberOrderListViewController {
public:
    MyQNOrderViewController() : MemberOrderListViewController(OrderListKind::generic()) {}
};
