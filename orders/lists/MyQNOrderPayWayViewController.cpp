/*
 * Lets the member pick how to pay an order already listed. viewDidLoad builds the table and
 * requests the order by order_header_id; the answer fills orderInfo_ and reloads. sectionAt maps
 * each section index to a Section by one of two fixed orders, chosen by isInstallment(), and every
 * data-source and delegate method goes through it. Tapping a way row works out the amount in cents
 * and the subject, and hands them, with the way and the bill, to payWithChoice.
 */
#include "orders/lists/MyQNOrderPayWayViewController.h"

#include <algorithm>
#include <array>

#include "core/util/QNColor.h"
#include "core/util/ValueText.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/common/OrderRowViews.h"
#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/OrderDetailRowViews.h"
#include "orders/lists/OrderInfoRequest.h"
#include "orders/lists/PayWayRows.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// A 40-point row with its hairline at the foot.
std::shared_ptr<ui::TableViewCell> lineRow(ui::TableViewCellStyle style) {
    // Builds the plain 40-high row used for the number, instalment and way sections. It has no
    // selection highlight and a 0.5 hairline at y 39 across the screen width, so the line sits on
    // the row's last point.
    auto cell = std::make_shared<ui::TableViewCell>(style, "");
    OrderRowViews::sizeToScreen(*cell, 40);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    OrderDetailRowViews::hairline(*cell->contentView(), {0, 39, ui::Screen::main().width(), 0.5},
                                  0.7);
    return cell;
}

}  // namespace

void MyQNOrderPayWayViewController::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::white());
    setTitle(kTitle);
    NavigationBar::setBackButtonTitle(*this, "");
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // One label serves as the header of the ways section; viewForHeader hands back this same view
    // each time.
    sectionLable_ = std::make_shared<ui::Label>(ui::Rect(0, 0, w, 30));
    sectionLable_->setText("    选择支付方式");
    sectionLable_->setAlpha(0.8);
    sectionLable_->setFont(ui::Font::system(14));
    sectionLable_->setBackgroundColor(ui::Color::gray(0.667));
    myTable_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable_->setName("myTable");
    myTable_->setShowsVerticalScrollIndicator(false);
    myTable_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable_->setTableFooterView(std::make_shared<ui::View>());
    myTable_->setDataSource(this);
    myTable_->setDelegate(this);
    view()->addSubview(myTable_);
    // The order is asked for once; until it answers, the cells read from an empty orderInfo_.
    bookingDetailRequestData();
}

void MyQNOrderPayWayViewController::bookingDetailRequestData() {
    requestOrderInfo(*this, order_header_id,
                     ui::weakCallback(this, &MyQNOrderPayWayViewController::showOrder));
}

void MyQNOrderPayWayViewController::showOrder(const nlohmann::json& order) {
    orderInfo_ = order;
    myTable_->reloadData();
}

// Example: by instalments, section 2 is Instalment and 3 is Sums; paid at once, section 2 is Sums
// and 3 is Ways. Negative or too-large indices give None.
MyQNOrderPayWayViewController::Section MyQNOrderPayWayViewController::sectionAt(int section) const {
    static constexpr std::array<Section, 4> kAtOnce = {Section::Number, Section::Place,
                                                       Section::Sums, Section::Ways};
    static constexpr std::array<Section, 5> kInstalments = {
        Section::Number, Section::Place, Section::Instalment, Section::Sums, Section::Ways};
    if (section < 0) return Section::None;
    size_t at = static_cast<size_t>(section);
    if (isInstallment()) return at < kInstalments.size() ? kInstalments[at] : Section::None;
    return at < kAtOnce.size() ? kAtOnce[at] : Section::None;
}

int MyQNOrderPayWayViewController::numberOfSections(ui::TableView&) {
    // Must match the sizes of the two arrays in sectionAt, 5 and 4.
    return isInstallment() ? 5 : 4;
}

int MyQNOrderPayWayViewController::numberOfRows(ui::TableView&, int section) {
    // Only the ways section has one row per pay way; every other section, None included, has one
    // row.
    return sectionAt(section) == Section::Ways ? static_cast<int>(payWays_.size()) : 1;
}

std::shared_ptr<ui::TableViewCell> MyQNOrderPayWayViewController::cellForRow(ui::TableView&,
                                                                             ui::IndexPath at) {
    switch (sectionAt(at.section)) {
        case Section::Number: {
            auto cell = lineRow(ui::TableViewCellStyle::Default);
            cell->textLabel()->setFont(ui::Font::system(14));
            cell->textLabel()->setText(ValueText::format(
                "订单编号%@", {MemberOrderRecord::text(orderInfo_, "order_number")}));
            return cell;
        }
        case Section::Place: {
            auto cell = std::make_shared<MyQNPayDetailAddressTableViewCell>();
            cell->setDataWithDictionary(orderInfo_);
            return cell;
        }
        case Section::Instalment: {
            auto cell = lineRow(ui::TableViewCellStyle::Default);
            cell->textLabel()->setFont(ui::Font::system(14));
            cell->textLabel()->setTextColor(QNColor::deepOrangeColor());
            // Two lines where one is too narrow: the due date at its end is what matters.
            cell->textLabel()->setNumberOfLines(2);
            cell->textLabel()->setLineBreakMode(ui::LineBreakMode::WordWrap);
            cell->textLabel()->setText(installment_infoString.value_or(""));
            return cell;
        }
        case Section::Sums: {
            auto cell = std::make_shared<MyQNPayDetailSumTableViewCell>();
            cell->setIsInstalled(isInstallment());
            // The list row is passed as a pointer, null when none was handed over.
            cell->setDataWithDictionary(orderInfo_, myDict ? &*myDict : nullptr);
            return cell;
        }
        case Section::Ways: {
            auto cell = lineRow(ui::TableViewCellStyle::Value1);
            int last = static_cast<int>(payWays_.size()) - 1;
            // The row is clamped to payWays_, so an index past the end shows the last way.
            PayWays::showInRow(*cell, payWays_[static_cast<size_t>(std::clamp(at.row, 0, last))]);
            return cell;
        }
        case Section::None:
            break;
    }
    return std::make_shared<ui::TableViewCell>();
}

double MyQNOrderPayWayViewController::heightForRow(ui::TableView&, ui::IndexPath at) {
    switch (sectionAt(at.section)) {
        case Section::Place:
            return MyQNPayDetailAddressTableViewCell::kHeight;
        case Section::Sums:
            return MyQNPayDetailSumTableViewCell::kHeight;
        default:
            // Number, Instalment, Ways and any None section all take 40, matching lineRow.
            return 40;
    }
}

double MyQNOrderPayWayViewController::heightForHeader(ui::TableView&, int section) {
    return sectionAt(section) == Section::Ways ? 30 : 0;
}

std::shared_ptr<ui::View> MyQNOrderPayWayViewController::viewForHeader(ui::TableView&,
                                                                       int section) {
    if (sectionAt(section) == Section::Ways) return sectionLable_;
    return std::make_shared<ui::View>();
}

double MyQNOrderPayWayViewController::heightForFooter(ui::TableView&, int section) {
    // Example: paid at once, section 0 gets 5 and each other section 10. By instalments, section 0
    // gets 5, the ways section (4) gets 10, and sections 1 to 3 get none.
    if (section == 0) return 5;
    if (!isInstallment()) return 10;
    return sectionAt(section) == Section::Ways ? 10 : 0;
}

std::shared_ptr<ui::View> MyQNOrderPayWayViewController::viewForFooter(ui::TableView&, int) {
    return std::make_shared<ui::View>();
}

void MyQNOrderPayWayViewController::didSelectRow(ui::TableView&, ui::IndexPath at) {
    // Only rows of the ways section that fall within payWays_ start a payment.
    if (sectionAt(at.section) != Section::Ways || at.row < 0 ||
        at.row >= static_cast<int>(payWays_.size()))
        return;
    const PayWay& way = payWays_[static_cast<size_t>(at.row)];
    // The wallet way goes on without a bill (the payment then ends in its refusal); the others
    // need one.
    if (way.payType != PaymentType::kAlipay && bill_id.empty()) return;
    getPayInfoByType(way.payType, bill_id);
}

void MyQNOrderPayWayViewController::getPayInfoByType(const std::string& payType,
                                                     const std::string& billId) {
    static const nlohmann::json kNone = nlohmann::json::object();
    // Exact to the cent from the decimal the gateway sent.
    payAmountCents_ = isInstallment()
                          ? foundation::Json::amountCents(myDict ? *myDict : kNone, "bill_amount")
                          : foundation::Json::amountCents(orderInfo_, "order_amount");
    // A missing site name keeps the previous projectName_, which stays unset if no name has been
    // found yet.
    if (auto name = MemberOrderRecord::siteName(orderInfo_)) projectName_ = name;
    // payWithChoice comes from PayingViewController; the way, bill, subject and amount are all it
    // is given.
    payWithChoice({.payType = payType,
                   .billId = billId,
                   .subject = projectName_,
                   .amountCents = payAmountCents_});
}
