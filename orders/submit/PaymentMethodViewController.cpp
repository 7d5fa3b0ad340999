/*
 * Runs the payment step after order submission. viewDidLoad builds a table with an order-number
 * header, and loadOrderTableViewWithOrderData keeps the booked rows, dates and booking and sets
 * the amount captions and four pay ways. requestQuickOrderDataWithParameters posts the quick order
 * once; on a good answer, showOrder stores the order number, bill id and bill amount, then
 * reloads. The table shows order rows and amount rows, plus a pay section only after a bill id
 * arrives. Tapping a pay way passes the pay type, bill id, subject and amount to payWithChoice.
 * billId_ and billAmountCents_ are the state shared by the table and the paying step.
 */
#include "orders/submit/PaymentMethodViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/util/MoneyFormat.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/common/OrderRowViews.h"
#include "orders/payment/PaymentType.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/OrderTableOrderCell.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// Section indices; kPaySection exists only when numberOfSections returns 3.
constexpr int kOrderSection = 0;
constexpr int kAmountSection = 1;
constexpr int kPaySection = 2;
constexpr const char* kPaymentCell = "PaymentCell";

}  // namespace

void PaymentMethodViewController::viewDidLoad() {
    PayingViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(kTitle);
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    // The table is shorter than the screen by 64 pt and stretches with the view.
    paymentTableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, width, height - 64));
    paymentTableView_->setName("paymentTableView");
    paymentTableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                           ui::AutoresizingFlexibleHeight);
    paymentTableView_->setBounces(false);
    paymentTableView_->setShowsVerticalScrollIndicator(false);
    paymentTableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    paymentTableView_->setDataSource(this);
    paymentTableView_->setDelegate(this);

    // A 40-pt header with its border at y = 39; it holds the order number once showOrder sets it.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 40));
    header->setBackgroundColor(ui::Color::white());
    orderNumLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 0, width - 20, 40));
    orderNumLabel_->setName("orderNumLabel");
    orderNumLabel_->setFont(ui::Font::system(15));
    orderNumLabel_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    header->addSubview(orderNumLabel_);
    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
    line->setBackgroundColor(QNColor::borderColor());
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    header->addSubview(line);
    paymentTableView_->setTableHeaderView(header);
    view()->addSubview(paymentTableView_);
}

void PaymentMethodViewController::requestQuickOrderDataWithParameters(
    const nlohmann::json& parameters) {
    // One order per screen: going back and submitting again makes a new screen.
    if (quickOrderAsked_) {
        foundation::log("requestQuickOrderDataWithParameters: the order is asked for already");
        return;
    }
    // Set before the request and never cleared, so a failed request also blocks any retry on this
    // screen.
    quickOrderAsked_ = true;
    // The same overlay goes to both callbacks, so whichever runs hides it.
    auto overlay = ui::ProgressHUD::show(view());
    // The answer callback runs even after the screen is gone and reaches the screen only through
    // the handle. The failure callback is weak.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_QUICK_ORDER", parameters,
        ui::alwaysCallback(this, &PaymentMethodViewController::didAnswerQuickOrder, overlay),
        ui::weakCallback(this, &PaymentMethodViewController::didFailQuickOrder, overlay));
}

void PaymentMethodViewController::loadOrderTableViewWithOrderData(
    std::vector<nlohmann::json> orderRows, CheckDateDictionary dates, BookingSnapshot booking) {
    // Each call replaces the earlier rows, dates and booking.
    orderListArray_ = std::move(orderRows);
    checkDateDictionary_ = std::move(dates);
    booking_ = std::move(booking);
    amountClassArray_ = {
        Language::text("orderpage.totalpricecell.totalamount.text", "Total Amount"),
        Language::text("orderpage.totalpricecell.amountpay.text", "Amount Payable")};
    payTypeArray_ = PayWays::list({PaymentType::kAlipay, PaymentType::kUnionPay,
                                   PaymentType::kPersonalAccount, PaymentType::kCompanyAccount},
                                  PayWays::Words::kTextTables);
    // Does nothing until viewDidLoad has made the table.
    reload();
}

void PaymentMethodViewController::didAnswerQuickOrder(
    ui::WeakHandle<PaymentMethodViewController> screen, std::shared_ptr<ui::ProgressHUD> overlay,
    const RequestOperation&, QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // Hidden before the status check, so a refused order also removes the overlay.
    overlay->hide(false);
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results) {
        foundation::log("SERVICE_QICK_ORDER Results is Null");
        return;
    }
    // Static handler; showOrder runs only through the handle.
    screen.call(&PaymentMethodViewController::showOrder, *results);
}

void PaymentMethodViewController::showOrder(const nlohmann::json& order) {
    orderNumLabel_->setText("订单编号:" + foundation::Json::labelText(order, "order_num"));
    billId_ = foundation::Json::labelText(order, "bill_id");
    // May stay empty; amountText then shows zero, and payWithChoice receives no amount.
    billAmountCents_ = foundation::Json::amountCents(order, "bill_amount");
    if (!billAmountCents_) foundation::log("QN_APP_QUICK_ORDER: the bill has no amount");
    reload();
}

void PaymentMethodViewController::didFailQuickOrder(const std::shared_ptr<ui::ProgressHUD>& overlay,
                                                    const RequestOperation*,
                                                    const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    overlay->hide(false);
}

void PaymentMethodViewController::reload() {
    if (paymentTableView_) paymentTableView_->reloadData();
}

std::string PaymentMethodViewController::amountText() const {
    // An absent amount is formatted as 0 cents.
    return "￥" + MoneyFormat::twoPlaces(billAmountCents_.value_or(0));
}

int PaymentMethodViewController::numberOfSections(ui::TableView&) {
    // Any bill id, even an empty one, adds the pay section.
    return billId_ ? 3 : 2;
}

int PaymentMethodViewController::numberOfRows(ui::TableView&, int section) {
    if (section == kOrderSection) return static_cast<int>(orderListArray_.size());
    if (section == kAmountSection) return static_cast<int>(amountClassArray_.size());
    // Every section beyond the first two is the pay section.
    return static_cast<int>(payTypeArray_.size());
}

std::shared_ptr<ui::TableViewCell> PaymentMethodViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    size_t row = static_cast<size_t>(indexPath.row);
    if (indexPath.section == kOrderSection) {
        auto cell = table.dequeueReusableCell(OrderTableOrderCell::kReuseIdentifier,
                                              [&] { return OrderTableOrderCell::load(); });
        // The row index is not checked here; it relies on numberOfRows matching orderListArray_.
        cell->setOrderCellDictionary(orderListArray_[row], checkDateDictionary_, booking_);
        return cell;
    }
    if (indexPath.section == kAmountSection) {
        auto cell = table.dequeueReusableCell(OrderTableAmountClassCell::kReuseIdentifier, [&] {
            return std::make_shared<OrderTableAmountClassCell>();
        });
        // Both amount rows, Total Amount and Amount Payable, show the same bill amount.
        cell->setAmountCellWithTitle(amountClassArray_[row], amountText());
        return cell;
    }
    // The generic pay row and its border are built once per reused cell; showInRow refills it each
    // time.
    auto cell = table.dequeueReusableCell(kPaymentCell, [&] {
        auto made =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kPaymentCell);
        OrderRowViews::sizeToScreen(*made, 40);
        double width = ui::Screen::main().width();
        auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
        line->setBackgroundColor(QNColor::borderColor());
        line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        made->contentView()->addSubview(line);
        return made;
    });
    PayWays::showInRow(*cell, payTypeArray_[row]);
    return cell;
}

double PaymentMethodViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    // Order rows are 110 pt high and all others are 40 pt.
    return indexPath.section == kOrderSection ? OrderTableOrderCell::kHeight : 40;
}

double PaymentMethodViewController::heightForHeader(ui::TableView&, int section) {
    // The pay section gets a 30-pt header and a 40-pt footer; the other sections get a 15-pt gap
    // and no footer.
    return section == kPaySection ? 30 : 15;
}

double PaymentMethodViewController::heightForFooter(ui::TableView&, int section) {
    return section == kPaySection ? 40 : 0;
}

std::shared_ptr<ui::View> PaymentMethodViewController::viewForHeader(ui::TableView& table,
                                                                     int section) {
    // Plain views make the header heights show as blank gaps.
    if (section != kPaySection) return std::make_shared<ui::View>();
    return PayWays::sectionHeader(table.bounds().width());
}

std::shared_ptr<ui::View> PaymentMethodViewController::viewForFooter(ui::TableView&, int) {
    return std::make_shared<ui::View>();
}

void PaymentMethodViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.section != kPaySection) return;
    foundation::log("支付 Clicked !!");
    // A missing or empty bill id means there is nothing to pay yet.
    if (!billId_ || billId_->empty()) return;
    getPayInfoByType(payTypeArray_[static_cast<size_t>(indexPath.row)].payType, *billId_);
}

void PaymentMethodViewController::getPayInfoByType(const std::string& payType,
                                                   const std::string& billId) {
    // The default subject is used only when there are no rows; otherwise the first row's
    // project_name, as Json::text gives it, replaces it.
    std::optional<std::string> subject = kDefaultSubject;
    if (!orderListArray_.empty()) {
        subject = foundation::Json::text(orderListArray_.front(), "project_name");
    }
    payWithChoice({.payType = payType,
                   .billId = billId,
                   .subject = subject,
                   .amountCents = billAmountCents_});
}
