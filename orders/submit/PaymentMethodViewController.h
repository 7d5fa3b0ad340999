#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "orders/payment/PayWays.h"
#include "orders/payment/PayingViewController.h"
#include "orders/submit/BookedOrderData.h"
#include "orders/submit/BookingSnapshot.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// "支付方式": the step after order submission. The quick order (QN_APP_QUICK_ORDER, asked once
// per screen with the order variant of the order parameters) makes the order and answers its
// first bill; the screen then shows the order number, the booked rows, the bill's amount and
// four ways to pay, paid as every pay screen pays (PayingViewController). A refused order says
// so even when the member has left the screen meanwhile.
class PaymentMethodViewController : public PayingViewController,
                                    private ui::TableViewDataSource,
                                    private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "支付方式";
    static constexpr const char* kDefaultSubject = "Quorin 订工位";

    // Shows the progress overlay (building the view) and asks for the quick order; a second call
    // asks nothing.
    void requestQuickOrderDataWithParameters(const nlohmann::json& parameters);
    // Keeps the booked rows, their dates and what kind of booking they are, and makes the
    // amount captions and the ways to pay.
    void loadOrderTableViewWithOrderData(std::vector<nlohmann::json> orderRows,
                                         CheckDateDictionary dates, BookingSnapshot booking);
    // Starts paying the bill the way `payType` says.
    void getPayInfoByType(const std::string& payType, const std::string& billId);

    const std::shared_ptr<ui::TableView>& paymentTableView() const { return paymentTableView_; }
    const std::shared_ptr<ui::Label>& orderNumLabel() const { return orderNumLabel_; }
    const std::optional<std::string>& billId() const { return billId_; }
    const std::vector<PayWay>& payTypeArray() const { return payTypeArray_; }
    // The amount the rows show: "￥" and the bill's amount with two places.
    std::string amountText() const;

protected:
    void viewDidLoad() override;

private:
    static void didAnswerQuickOrder(ui::WeakHandle<PaymentMethodViewController> screen,
                                    std::shared_ptr<ui::ProgressHUD> overlay,
                                    const RequestOperation&, QNRequestManager::Answer answer);
    void showOrder(const nlohmann::json& order);
    void didFailQuickOrder(const std::shared_ptr<ui::ProgressHUD>& overlay, const RequestOperation*,
                           const foundation::Error& error);
    void reload();

    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    double heightForFooter(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    std::shared_ptr<ui::TableView> paymentTableView_;
    std::shared_ptr<ui::Label> orderNumLabel_;
    std::vector<nlohmann::json> orderListArray_;
    std::vector<std::string> amountClassArray_;
    CheckDateDictionary checkDateDictionary_;
    BookingSnapshot booking_;
    std::vector<PayWay> payTypeArray_;
    std::optional<int64_t> billAmountCents_;
    std::optional<std::string> billId_;
    bool quickOrderAsked_ = false;
};
