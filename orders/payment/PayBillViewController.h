#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/payment/PayWays.h"
#include "orders/payment/PayingViewController.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "支付": pays the bill a top-up made ({"bill_id", "order_num", "order_amount"}) by wallet or
// card (balances do not top up balances), paid as every pay screen pays (PayingViewController).
// A bill without an id offers no way to pay; one without an amount shows no amount and starts
// no wallet payment (the wallet would charge whatever the order says).
class PayBillViewController : public PayingViewController,
                              private ui::TableViewDataSource,
                              private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "支付";
    static constexpr const char* kSubject = "Quorin 充值";
    static constexpr const char* kAmountName = "应付金额";

    struct AmountRow {
        std::string amountName;
        nlohmann::json amountValue;  // as received
    };

    // Called before the push.
    void setBillDictionary(const nlohmann::json& bill);
    // Starts paying the bill the way `payType` says.
    void getPayInfoByType(const std::string& payType, const std::string& billId);

    const nlohmann::json& billDictionary() const { return billDictionary_; }
    const std::optional<std::string>& billId() const { return billId_; }
    const std::vector<AmountRow>& amountMArray() const { return amountMArray_; }
    const std::vector<PayWay>& payTypeArray() const { return payTypeArray_; }
    const std::shared_ptr<ui::TableView>& billTable() const { return billTable_; }
    const std::shared_ptr<ui::Label>& orderNumLabel() const { return orderNumLabel_; }

protected:
    void viewDidLoad() override;

private:
    void setUpBillTableView();
    void setUpTableHeaderView();
    // The amount of the amount row in cents; none without a row or an amount in it.
    std::optional<int64_t> amountCents() const;

    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    nlohmann::json billDictionary_ = nlohmann::json::object();
    std::optional<std::string> billId_;
    std::vector<AmountRow> amountMArray_;
    std::vector<PayWay> payTypeArray_;
    std::shared_ptr<ui::TableView> billTable_;
    std::shared_ptr<ui::Label> orderNumLabel_;
};
