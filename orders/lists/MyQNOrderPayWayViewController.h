#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/payment/PayWays.h"
#include "orders/payment/PayingViewController.h"
#include "orders/payment/PaymentType.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

// "支付方式" for an order already in the member's lists: its number, place, lease and sums,
// and four ways to pay its bill. An order paid by instalments (a non-empty instalment text
// handed over) shows that text as well, and pays the instalment's bill amount from the list
// row instead of the order's amount. It pays as every pay screen pays (PayingViewController).
class MyQNOrderPayWayViewController : public PayingViewController,
                                      private ui::TableViewDataSource,
                                      private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "支付方式";

    // Set by the opener before the push. No instalment text at all counts as instalments.
    std::string bill_id;
    std::string order_header_id;
    std::optional<std::string> installment_infoString;
    std::optional<nlohmann::json> myDict;

    bool isInstallment() const { return installment_infoString != ""; }
    const nlohmann::json& orderInfo() const { return orderInfo_; }
    const std::shared_ptr<ui::TableView>& myTable() const { return myTable_; }
    // The four ways, in the page's own words.
    const std::vector<PayWay>& payWays() const { return payWays_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath at) override;
    double heightForHeader(ui::TableView&, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, int section) override;
    double heightForFooter(ui::TableView&, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void bookingDetailRequestData();
    void showOrder(const nlohmann::json& order);
    void getPayInfoByType(const std::string& payType, const std::string& billId);
    // Which section a section index is, in the layout at once or by instalments.
    enum class Section { Number, Place, Instalment, Sums, Ways, None };
    Section sectionAt(int section) const;

    std::shared_ptr<ui::TableView> myTable_;
    std::shared_ptr<ui::Label> sectionLable_;
    nlohmann::json orderInfo_ = nlohmann::json::object();
    const std::vector<PayWay> payWays_ =
        PayWays::list({PaymentType::kAlipay, PaymentType::kUnionPay, PaymentType::kPersonalAccount,
                       PaymentType::kCompanyAccount},
                      PayWays::Words::kPayWayPage);
    std::optional<int64_t> payAmountCents_;
    std::optional<std::string> projectName_;
};
