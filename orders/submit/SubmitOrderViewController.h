#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomPickerView.h"
#include "orders/submit/BookedOrderData.h"
#include "orders/submit/BookingSnapshot.h"
#include "orders/submit/InvoiceCellDelegate.h"
#include "orders/submit/InvoiceChoice.h"
#include "orders/submit/OrderContactForm.h"
#include "orders/submit/OrderParameters.h"
#include "orders/submit/OrderTableUserInfoCellDelegate.h"
#include "orders/submit/PaymentPlan.h"
#include "orders/submit/PaymentTypeCellDelegate.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// Order submission: where a finished booking becomes an order. The booking screens (desks and
// offices, meeting rooms) make it with a plain initialiser, hand it their booking with
// loadOrderTableViewWithOrderData and push it.
//
// The member says who books (a person or a company), whether an invoice is wanted and, for a
// lease of more than a month, whether to pay at once or month by month; the screen shows the
// booked rows and the amounts. The contract row opens the lease contract, which must be agreed
// to; "Next" then makes the order on the payment screen. Both first check the booker's rows.
// The booking state is read once, at the hand-over (BookingSnapshot), and a field still being
// edited is taken in before the kind switches, the contract opens or the order goes on.
class SubmitOrderViewController : public ui::ViewController,
                                  public OrderTableUserInfoCellDelegate,
                                  public InvoiceCellDelegate,
                                  public PaymentTypeCellDelegate,
                                  private ui::TableViewDataSource,
                                  private ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "orderpage.title";
    static constexpr int kContractTag = 100;
    static constexpr int kNextTag = 101;
    static constexpr const char* kAgreeFirst = "请先阅读并同意租赁合同";

    // Keeps the booking, takes the booking state over and writes both amounts as "¥" and the
    // total with two places. Touches no view: the screen builds them when it is shown.
    void loadOrderTableViewWithOrderData(BookedOrderData data);

    const std::vector<nlohmann::json>& orderListArray() const { return data_.orderRows; }
    int64_t totalPriceCents() const { return data_.totalPriceCents; }
    const CheckDateDictionary& checkDateDictionary() const { return data_.checkDateDictionary; }
    // The total amount and the amount payable, as shown.
    const std::array<std::string, 2>& amountPriceArray() const { return amountPriceArray_; }
    const BookingSnapshot& booking() const { return booking_; }
    bool isAgreeContract() const { return isAgreeContract_; }
    // The booker's rows; none before the view loads.
    const std::optional<OrderContactForm>& contactForm() const { return contact_; }
    const InvoiceChoice& invoice() const { return invoice_; }
    const PaymentPlan& paymentPlan() const { return plan_; }

    // The request body in its contract (true) or order (false) variant.
    nlohmann::json makeRqeuestParametersIsForContractAgreement(bool contract) const;
    // The checks of the booker's rows; false (after the alert) at the first that fails.
    bool checkTextFieldEnterIsSuitable();
    bool checkIsNeedShowPaymentSection() const { return booking_.canPayByMonth(); }

    // The footer's buttons.
    void selectFooterViewButton(ui::Control& button);
    // The kind chooser's buttons.
    void ChangeTypeBetweenPersonalandCompany(ui::Control& button);

    // The rows' reports.
    void beginChangeTextField(ui::TextField& field) override;
    void changeInsertTextFiledText(const std::string& text, int row) override;
    void invoiceIsNeed(bool need) override;
    void invoiceTypeChanged(const std::string& label) override;
    void changePaymentTypeWithSelectedTypeNum(int index) override;

    const std::shared_ptr<ui::TableView>& orderTableView() const { return orderTableView_; }
    const std::shared_ptr<CustomPickerView>& myPickerView() const { return myPickerView_; }
    const std::shared_ptr<ui::ImageView>& agreeContractSelectedImageView() const {
        return agreeContractSelectedImageView_;
    }

protected:
    void viewDidLoad() override;

private:
    enum Section { kContact = 0, kInvoice, kOrders, kPaymentPlan, kAmounts, kSectionCount };

    void downloadAppSetValue();
    void downLoadOrderDataWithSetValueDicKind(int kind);
    void didAnswerSetValue(int kind, const RequestOperation&, QNRequestManager::Answer answer);
    void showIdentityTypes();
    void showInvoiceTypes();

    void didAgreeContract();
    void didPickIdentityType(int row);
    // Ends the editing of any field, so that its text counts.
    void takeEditedField();
    void reloadTable();
    void showAmounts();
    std::shared_ptr<ui::View> makeFooterView();
    OrderParameters parameters() const;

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

    std::shared_ptr<ui::TableViewCell> contactCell(ui::TableView& table, int row);
    std::shared_ptr<ui::TableViewCell> invoiceCell(ui::TableView& table);
    std::shared_ptr<ui::TableViewCell> paymentPlanCell(ui::TableView& table);

    BookedOrderData data_;
    BookingSnapshot booking_;
    PaymentPlan plan_{0, {}};
    InvoiceChoice invoice_;
    std::optional<OrderContactForm> contact_;
    std::optional<nlohmann::json> userInfo_;
    std::array<std::string, 2> amountPriceArray_;
    std::array<std::string, 5> sectionTitleArray_;
    std::array<std::string, 2> amountCellTitleArray_;
    std::string invoiceCellTitle_;
    bool isAgreeContract_ = false;

    std::shared_ptr<ui::TableView> orderTableView_;
    std::shared_ptr<CustomPickerView> myPickerView_;
    std::shared_ptr<ui::ImageView> agreeContractSelectedImageView_;
};
