/*
 * Shows a top-up bill as a table: a header with the order number, an amount section built from
 * "order_amount", and a pay section listing the wallet and the card. setBillDictionary fills
 * billId_, amountMArray_ and payTypeArray_, and the data source methods read only those fields. A
 * tap on a pay row hands the type, the bill id, the subject and the amount in cents to
 * payWithChoice from PayingViewController, which runs the payment and its alert.
 */
#include "orders/payment/PayBillViewController.h"

#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/common/OrderRowViews.h"
#include "orders/payment/PaymentType.h"
#include "ui/Screen.h"

namespace {

// The pay section exists only when numberOfSections counts two, that is, when the bill has an id.
constexpr int kAmountSection = 0;
constexpr int kPaySection = 1;
constexpr const char* kAmountCell = "AmountCell";
constexpr const char* kPaymentCell = "PaymentCell";

// Every row is 40 high with a 1-point line at y 39 that stretches with the width; the table's own
// separators are turned off.
std::shared_ptr<ui::TableViewCell> makeCell(const char* identifier) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, identifier);
    OrderRowViews::sizeToScreen(*cell, 40);
    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, ui::Screen::main().width(), 1));
    line->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    cell->contentView()->addSubview(line);
    return cell;
}

}  // namespace

void PayBillViewController::setBillDictionary(const nlohmann::json& bill) {
    // Anything but an object becomes an empty object, so every lookup below finds nothing.
    billDictionary_ = bill.is_object() ? bill : nlohmann::json::object();
    // The id as the gateway names it; a number counts too, as its digits.
    const nlohmann::json* id = foundation::Json::member(billDictionary_, "bill_id");
    // Reset first, so a second call with a bill lacking an id leaves no id behind from the earlier
    // bill.
    billId_.reset();
    // An integer 12345 becomes "12345"; a float, boolean or null id leaves none, and then only the
    // amount section shows.
    if (id && (id->is_string() || id->is_number_integer())) {
        billId_ = foundation::Json::labelText(*id);
    }
    amountMArray_.clear();
    if (const nlohmann::json* amount = foundation::Json::member(billDictionary_, "order_amount")) {
        // The amount is kept as received and not checked here; amountCents converts it only when a
        // payment starts.
        amountMArray_.push_back({kAmountName, *amount});
    }
    payTypeArray_ =
        PayWays::list({PaymentType::kAlipay, PaymentType::kUnionPay}, PayWays::Words::kTextTables);
    // The table exists only after viewDidLoad; before the push there is nothing to reload, and the
    // table reads these fields when it is built.
    if (billTable_) billTable_->reloadData();
}

void PayBillViewController::viewDidLoad() {
    PayingViewController::viewDidLoad();
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());
    setTitle(kTitle);
    setUpBillTableView();
}

void PayBillViewController::setUpBillTableView() {
    double width = ui::Screen::main().width();
    billTable_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, width, ui::Screen::main().height() - 64));
    billTable_->setName("billTable");
    billTable_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    billTable_->setBounces(false);
    billTable_->setShowsVerticalScrollIndicator(false);
    billTable_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    billTable_->setDataSource(this);
    billTable_->setDelegate(this);
    view()->addSubview(billTable_);
    setUpTableHeaderView();
}

void PayBillViewController::setUpTableHeaderView() {
    double width = billTable_->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 40));
    header->setBackgroundColor(ui::Color::white());
    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
    line->setBackgroundColor(QNColor::borderColor());
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    header->addSubview(line);
    orderNumLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 0, width - 20, 40));
    orderNumLabel_->setName("orderNumLabel");
    orderNumLabel_->setFont(ui::Font::system(15));
    orderNumLabel_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // The header text is set once, when the table is built, so a later setBillDictionary reloads
    // the rows but leaves this label as it was.
    orderNumLabel_->setText("订单编号:" +
                            foundation::Json::labelText(billDictionary_, "order_num"));
    header->addSubview(orderNumLabel_);
    billTable_->setTableHeaderView(header);
}

std::optional<int64_t> PayBillViewController::amountCents() const {
    if (amountMArray_.empty()) return std::nullopt;
    // Only the first row counts; an amount that cannot be read as cents gives none, and the wallet
    // road then refuses to start.
    return foundation::Json::amountCents(amountMArray_.front().amountValue);
}

int PayBillViewController::numberOfSections(ui::TableView&) {
    return billId_ ? 2 : 1;
}

int PayBillViewController::numberOfRows(ui::TableView&, int section) {
    if (section == kAmountSection) return static_cast<int>(amountMArray_.size());
    if (section == kPaySection) return static_cast<int>(payTypeArray_.size());
    return 0;
}

std::shared_ptr<ui::TableViewCell> PayBillViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    size_t row = static_cast<size_t>(indexPath.row);
    if (indexPath.section == kAmountSection) {
        auto cell = table.dequeueReusableCell(kAmountCell, [&] {
            auto made = makeCell(kAmountCell);
            made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            made->detailTextLabel()->setTextColor(QNColor::labelTextColor());
            return made;
        });
        const AmountRow& amount = amountMArray_[row];
        cell->textLabel()->setText(amount.amountName);
        // The value is shown as received, after the ￥ sign, with no rounding or formatting.
        cell->detailTextLabel()->setText("￥" + foundation::Json::labelText(amount.amountValue));
        return cell;
    }
    if (indexPath.section == kPaySection) {
        auto cell = table.dequeueReusableCell(kPaymentCell, [&] { return makeCell(kPaymentCell); });
        PayWays::showInRow(*cell, payTypeArray_[row]);
        return cell;
    }
    // Reached only for a section beyond the two; it returns an empty cell instead of indexing
    // either array.
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
}

double PayBillViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return 40;
}

double PayBillViewController::heightForHeader(ui::TableView&, int section) {
    // Only the pay section has a header, 30 high; the amount section starts directly under the
    // order number.
    return section == kPaySection ? 30 : 0;
}

std::shared_ptr<ui::View> PayBillViewController::viewForHeader(ui::TableView& table, int section) {
    if (section != kPaySection) return nullptr;
    return PayWays::sectionHeader(table.bounds().width());
}

void PayBillViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, false);
    // Taps on the amount row do nothing beyond deselecting it.
    if (indexPath.section != kPaySection) return;
    foundation::log("支付 Clicked !!");
    // An empty id is refused just like a missing one, so no payment starts without a bill to name.
    if (!billId_ || billId_->empty()) return;
    getPayInfoByType(payTypeArray_[static_cast<size_t>(indexPath.row)].payType, *billId_);
}

void PayBillViewController::getPayInfoByType(const std::string& payType,
                                             const std::string& billId) {
    // The wallet and the card are the only ways listed here. PayBill refuses a wallet order
    // without an amount above zero, with its failure alert.
    payWithChoice({.payType = payType,
                   .billId = billId,
                   .subject = std::string(kSubject),
                   .amountCents = amountCents()});
}
