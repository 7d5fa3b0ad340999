#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "orders/lists/OrderDetailRows.h"
#include "orders/lists/OrderStatusList.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/WeakHandle.h"

// One of the member's orders in full: head, place and total, who booked it, and the invoice
// (an unfinished order) or the time of cancellation (a cancelled one). The layout follows what
// the opening list handed over; the rows fill as the order and the two code lists come. A
// refused cancel says so even when the member has left the page meanwhile.
class MyQNOrderDetailViewController : public ParentController,
                                      public PayActionDelegate,
                                      private ui::TableViewDataSource,
                                      private ui::TableViewDelegate {
public:
    static constexpr const char* kIsUnpaid = "isUnpaid";

    enum class Layout { Unfinished, Cancelled, Plain };
    enum class Row { Head, Middle, Foot, Invoice, Cancel };

    // Set by the opening list before the push.
    std::string bill_id;
    std::string order_header_id;
    std::string order_status;
    std::optional<std::string> isUnpaid;

    Layout layout() const;
    // The rows of the layout in order, and each one's height.
    std::vector<Row> rows() const;
    static double heightOf(Row row, Layout layout);

    const nlohmann::json& myDict() const { return myDict_; }
    const OrderStatusList& dicCodeArray() const { return statuses_; }
    const std::shared_ptr<ui::TableView>& myTable() const { return myTable_; }

    // The bar button "现金账户" that would open the order's cash account (the page never adds
    // it), and its action.
    void addRightButton();
    void rightButtonAction();
    // A row's pay (any tag but 1: the pay-way page of the order's bill) or cancel (tag 1: asks,
    // then cancels by the bill and leaves the page). No row has a button that sends it.
    void payAction(ui::Button& button) override;

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath at) override;

    void bookingDetailRequestData();
    void showOrder(const nlohmann::json& order);
    void getDicCode(const std::string& kind);
    void didAnswerDicCode(std::string kind, const RequestOperation&,
                          QNRequestManager::Answer answer);
    void cancelOrders();
    static void didAnswerCancel(ui::WeakHandle<MyQNOrderDetailViewController> screen,
                                const RequestOperation&, QNRequestManager::Answer answer);
    void leave();

    std::shared_ptr<ui::TableView> myTable_;
    nlohmann::json myDict_ = nlohmann::json::object();
    OrderStatusList statuses_;
    nlohmann::json identityTypeArray_ = nlohmann::json::array();
};
