/*
 * Runs order submission as a five-section table (booker's rows, invoice, booked rows, payment
 * plan, two amounts) with a footer holding the contract row and "Next".
 * loadOrderTableViewWithOrderData fills data_, booking_, plan_ and the amount strings that the
 * table callbacks read. viewDidLoad makes contact_, the table, the one picker sheet and the
 * footer, and starts two code-table requests whose answers fill the form and the invoice choice.
 * Cells report edits through the delegate methods, which change contact_, invoice_ or plan_ and
 * then redraw one cell or reload the table. The identity-type row, the invoice cell and the
 * payment-plan cell all share the one picker sheet.
 */
#include "orders/submit/SubmitOrderViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/cache/AppSetValue.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/submit/CaptionedButton.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/OrderKindChooserCell.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/OrderTableInvoiceCell.h"
#include "orders/submit/OrderTableOrderCell.h"
#include "orders/submit/OrderTablePaymentTypeCell.h"
#include "orders/submit/OrderTableUserInfoCell.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// The labels stand in the order of PaymentPlan::choose's index: position 0 pays at once, position
// 1 month by month. The function-local static is built once, on the first call.
const std::vector<std::string>& paymentTypeArray() {
    static const std::vector<std::string> labels{"一次性支付", "按月支付"};
    return labels;
}

// Serves both as the fourth entry of the section titles and as the title handed to the
// payment-plan cell.
constexpr const char* kPaymentTypeCellTitle = "支付方式";

}  // namespace

// Each call builds a new PaymentPlan, so any earlier month-by-month choice goes back to paying at
// once, and both amounts equal the total. For example, a total of 50000 cents fills both entries
// with the same yen string. The booking state is read here once, not on each redraw.
void SubmitOrderViewController::loadOrderTableViewWithOrderData(BookedOrderData data) {
    data_ = std::move(data);
    booking_ = BookingSnapshot::current();
    plan_ = PaymentPlan(data_.totalPriceCents, booking_);
    std::string amount = PaymentPlan::yen(data_.totalPriceCents);
    amountPriceArray_ = {amount, amount};
}

// Both variants come from the same parameters() snapshot, so the contract and the order carry the
// same booker, invoice, plan and amount.
nlohmann::json SubmitOrderViewController::makeRqeuestParametersIsForContractAgreement(
    bool contract) const {
    return parameters().make(contract ? OrderParameters::Variant::Contract
                                      : OrderParameters::Variant::Order);
}

// Until viewDidLoad makes contact_, a form built once from no user info is used instead. Both
// amount entries are always assigned together, so entry 0 is also the amount payable.
OrderParameters SubmitOrderViewController::parameters() const {
    static const OrderContactForm kNobody(std::nullopt);
    return {data_,    booking_, contact_ ? *contact_ : kNobody,
            invoice_, plan_,    amountPriceArray_[0],
            userInfo_};
}

void SubmitOrderViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey, "submit order"));
    // Cleared on each load, so the contract must be agreed to again before "Next" goes on.
    isAgreeContract_ = false;
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();

    // Starts both code-table requests; their answers are handled in didAnswerSetValue by kind, in
    // whichever order they arrive.
    downloadAppSetValue();
    // One title per Section value, indexed by section number; viewForHeader only shows the first
    // three.
    sectionTitleArray_ = {Language::text("orderpage.section.userinfo.title"),
                          Language::text("orderpage.section.invoice.title"),
                          Language::text("orderpage.section.order.title"), kPaymentTypeCellTitle,
                          "支付总金额"};
    // The logged-in user's info fills the booker's rows and is also kept for the request body.
    userInfo_ = QNLoginStatus::sharedInstance().userInfo();
    contact_.emplace(userInfo_);
    invoiceCellTitle_ = Language::text("orderpage.invoicecell.expdate.text");
    amountCellTitleArray_ = {
        Language::text("orderpage.totalpricecell.totalamount.text", "Total Amount"),
        Language::text("orderpage.totalpricecell.amountpay.text", "Amount Payable")};

    orderTableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, width, height - 44 - 20));
    orderTableView_->setName("orderTableView");
    orderTableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                         ui::AutoresizingFlexibleHeight);
    orderTableView_->setBounces(false);
    orderTableView_->setShowsVerticalScrollIndicator(false);
    orderTableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // The controller serves as both data source and delegate through its private bases.
    orderTableView_->setDataSource(this);
    orderTableView_->setDelegate(this);
    orderTableView_->setTableFooterView(makeFooterView());
    view()->addSubview(orderTableView_);

    // The one bottom sheet of the screen waits just below the visible area.
    myPickerView_ = CustomPickerView::create({0, height - 64, width, height * 3 / 5});
    myPickerView_->setName("myPickerView");
    view()->addSubview(myPickerView_);
}

// The footer is 100 high: the consent row takes 0 to 48 and "Next" takes 48 to 92. One bound
// callback serves both buttons, and selectFooterViewButton tells them apart by tag.
std::shared_ptr<ui::View> SubmitOrderViewController::makeFooterView() {
    double width = ui::Screen::main().width();
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, 100));
    footer->setBackgroundColor(ui::Color::white());
    auto select = ui::weakCallback(this, &SubmitOrderViewController::selectFooterViewButton);

    // It ends where "Next" begins, so that neither lies over the other.
    auto consent = std::make_shared<CaptionedButton>(ui::Rect(0, 0, width, 48));
    consent->setName("contractButton");
    consent->setTag(kContractTag);
    consent->setBackgroundColor(ui::Color::white());
    consent->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Shows the not-agreed image until didAgreeContract sets it highlighted, which switches it to
    // the agreed image.
    agreeContractSelectedImageView_ = std::make_shared<ui::ImageView>(ui::Rect(10, 14, 20, 20));
    agreeContractSelectedImageView_->setName("agreeContractSelectedImageView");
    agreeContractSelectedImageView_->setImage(ui::Image::named("img_unagreecontract"));
    agreeContractSelectedImageView_->setHighlightedImage(ui::Image::named("img_agreecontract"));
    consent->addSubview(agreeContractSelectedImageView_);
    auto agree = std::make_shared<ui::Label>(ui::Rect(45, 10, 60, 30));
    agree->setFont(ui::Font::system(14));
    agree->setText("我同意");
    consent->addSubview(agree);
    auto contract = std::make_shared<ui::Label>(ui::Rect(125, 10, 150, 30));
    contract->setFont(ui::Font::system(14));
    contract->setTextColor(QNColor::labelTextColor());
    contract->setText("Quorin 租赁合同");
    consent->addSubview(contract);
    consent->addAction(ui::ControlEvent::TouchUpInside, select);
    footer->addSubview(consent);

    // The button is inset 30 on each side, so with a 375-wide screen it is 315 wide.
    auto next = PrimaryButton::make(ui::Rect(30, 48, width - 60, 44),
                                    Language::text("bottombutton.next.title", "Next"));
    next->setName("nextButton");
    next->setTag(kNextTag);
    next->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    next->addAction(ui::ControlEvent::TouchUpInside, select);
    footer->addSubview(next);
    return footer;
}

// --- Code tables ---

void SubmitOrderViewController::downloadAppSetValue() {
    downLoadOrderDataWithSetValueDicKind(SetValueDicKindIdentityType);
    downLoadOrderDataWithSetValueDicKind(SetValueDicKindInvoiceType);
}

void SubmitOrderViewController::downLoadOrderDataWithSetValueDicKind(int kind) {
    // Any kind other than the identity type asks for the invoice table.
    const char* dicKind = kind == SetValueDicKindIdentityType ? "IDENTITY_TYPE" : "INVOICE_TYPE";
    // The kind is bound into the callback so that the answer knows which table it fills; a failure
    // is only logged.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SET_VALUE", {{"dic_kind", dicKind}},
        ui::weakCallback(this, &SubmitOrderViewController::didAnswerSetValue, kind),
        logOnlyFailure("Request Error :"));
}

// The answer is ignored when its status is not yes, and logged when it carries no list. Otherwise
// the rows go into the shared AppSetValue cache under their kind, then into the form (identity
// types) or the invoice choice (invoice types), and finally only the matching cell is redrawn.
void SubmitOrderViewController::didAnswerSetValue(int kind, const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    if (!rows) {
        foundation::log("OfficeList Results is Null");
        return;
    }
    AppSetValue::shareInstance().setShareDictionaryWithResult(*rows, kind);
    if (kind == SetValueDicKindIdentityType) {
        contact_->setIdentityTypes(*rows);
        showIdentityTypes();
    } else {
        invoice_.setInvoiceTypes(*rows);
        showInvoiceTypes();
    }
}

// When no user-info cell comes back for that index, nothing is redrawn now; contactCell reads the
// same value whenever it builds the row.
void SubmitOrderViewController::showIdentityTypes() {
    // Only the row that shows the type changes: a field being edited elsewhere keeps its keyboard.
    auto cell = std::dynamic_pointer_cast<OrderTableUserInfoCell>(
        orderTableView_->cellForRowAtIndexPath({kContact, OrderContactForm::kIdentityTypeRow}));
    if (cell) cell->pickerLabel()->setText(contact_->value(OrderContactForm::kIdentityTypeRow));
}

// Only while an invoice is wanted; otherwise invoiceCell keeps the detail view hidden.
void SubmitOrderViewController::showInvoiceTypes() {
    auto cell = std::dynamic_pointer_cast<OrderTableInvoiceCell>(
        orderTableView_->cellForRowAtIndexPath({kInvoice, 0}));
    if (cell && invoice_.isNeedInvoice()) {
        cell->loadInvoiceDetailViewWithUserName(contact_->value(OrderContactForm::kNameRow),
                                                invoice_.invoiceTypeLabels(), myPickerView_,
                                                invoice_.nowInvoiceTypeLabel());
    }
}

// --- The table ---

int SubmitOrderViewController::numberOfSections(ui::TableView&) {
    return kSectionCount;
}

int SubmitOrderViewController::numberOfRows(ui::TableView&, int section) {
    switch (section) {
        case kContact:
            return OrderContactForm::kRows;
        case kInvoice:
            return 1;
        case kOrders:
            return static_cast<int>(data_.orderRows.size());
        case kPaymentPlan:
            // The section has no rows when the booking cannot be paid month by month, so the
            // payment choice is never offered then.
            return checkIsNeedShowPaymentSection() ? 1 : 0;
        case kAmounts:
            return 2;
        default:
            return 0;
    }
}

double SubmitOrderViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    switch (indexPath.section) {
        case kContact:
            // A hidden row still exists with zero height; contactCell also blanks its title and
            // field.
            return contact_->isRowHidden(indexPath.row) ? 0 : 40;
        case kInvoice:
            // 160 leaves room for the invoice details; 40 is the switch row alone. invoiceIsNeed
            // therefore reloads.
            return invoice_.isNeedInvoice() ? 160 : 40;
        case kOrders:
            return OrderTableOrderCell::kHeight;
        case kPaymentPlan:
            // The taller row shows the monthly rent and the number of months.
            return plan_.isInstallments() ? 120 : 40;
        default:
            return 40;
    }
}

double SubmitOrderViewController::heightForHeader(ui::TableView&, int section) {
    // Only the first three sections get a 40-high header, matching viewForHeader.
    return section <= kOrders ? 40 : 0;
}

double SubmitOrderViewController::heightForFooter(ui::TableView&, int section) {
    // Only the booker's section gets a footer, matching viewForFooter.
    return section == kContact ? 60 : 0;
}

std::shared_ptr<ui::View> SubmitOrderViewController::viewForHeader(ui::TableView& table,
                                                                   int section) {
    if (section > kOrders) return nullptr;
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, table.bounds().width(), 40));
    label->setBackgroundColor(ui::Color::gray(0.9));
    label->setFont(ui::Font::bold(16));
    // The two leading spaces inset the title from the left edge.
    label->setText("  " + sectionTitleArray_[static_cast<size_t>(section)]);
    return label;
}

std::shared_ptr<ui::View> SubmitOrderViewController::viewForFooter(ui::TableView& table,
                                                                   int section) {
    if (section != kContact) return nullptr;
    double width = table.bounds().width();
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, 60));
    footer->setBackgroundColor(ui::Color::white());
    // Its right edge at 15 as designed, with room on the left for the whole glyph.
    auto star = std::make_shared<ui::Label>(ui::Rect(5, 10, 10, 20));
    star->setText("*");
    star->setTextAlignment(ui::TextAlignment::Right);
    star->setTextColor(QNColor::labelTextColor());
    star->setFont(ui::Font::system(14));
    footer->addSubview(star);
    // Starts at 15, just after the star, and leaves 10 on the right (width - 25).
    auto notice = std::make_shared<ui::Label>(ui::Rect(15, 5, width - 25, 50));
    notice->setName("contactNotice");
    notice->setTextColor(ui::Color::rgb(255, 0, 0));
    notice->setFont(ui::Font::system(14));
    notice->setNumberOfLines(0);
    notice->setAdjustsFontSizeToFitWidth(true);
    // The notice depends on the booker's kind, so a kind change must reload the table to update
    // it.
    notice->setText(Language::text(contact_->nowIsPersonalInfo()
                                       ? "orderpage.usercell.personal.title"
                                       : "orderpage.usercell.company.title"));
    footer->addSubview(notice);
    return footer;
}

// The default branch builds the two amount rows. Order rows index data_.orderRows, whose size
// numberOfRows also reports.
std::shared_ptr<ui::TableViewCell> SubmitOrderViewController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath indexPath) {
    switch (indexPath.section) {
        case kContact:
            return contactCell(table, indexPath.row);
        case kInvoice:
            return invoiceCell(table);
        case kOrders: {
            auto cell = table.dequeueReusableCell(OrderTableOrderCell::kReuseIdentifier,
                                                  [&] { return OrderTableOrderCell::load(); });
            cell->setOrderCellDictionary(data_.orderRows[static_cast<size_t>(indexPath.row)],
                                         data_.checkDateDictionary, booking_);
            return cell;
        }
        case kPaymentPlan:
            return paymentPlanCell(table);
        default: {
            auto cell = table.dequeueReusableCell(OrderTableAmountClassCell::kReuseIdentifier, [&] {
                return std::make_shared<OrderTableAmountClassCell>();
            });
            size_t row = static_cast<size_t>(indexPath.row);
            // Row 0 is the total amount and row 1 the amount payable; both strings are equal at
            // all times.
            cell->setAmountCellWithTitle(amountCellTitleArray_[row], amountPriceArray_[row]);
            return cell;
        }
    }
}

std::shared_ptr<ui::TableViewCell> SubmitOrderViewController::contactCell(ui::TableView& table,
                                                                          int row) {
    // 0 for a person, 1 for a company, as the kind chooser's selected tag.
    int kindIndex = contact_->nowIsPersonalInfo() ? 0 : 1;
    if (row == 0) {
        auto cell = table.dequeueReusableCell(OrderKindChooserCell::kReuseIdentifier, [&] {
            auto made = std::make_shared<OrderKindChooserCell>(ui::weakCallback(
                this, &SubmitOrderViewController::ChangeTypeBetweenPersonalandCompany));
            return made;
        });
        cell->changeChooseButtonImageViewWithSelectedTag(kindIndex);
        return cell;
    }
    // Each row has its own reuse identifier, its row number, so the per-row setup done once in the
    // factory (delegate, row, picker label, number pad) never lands on another row.
    std::string identifier = std::to_string(row);
    auto cell = table.dequeueReusableCell(identifier, [&] {
        auto made = OrderTableUserInfoCell::create(ui::TableViewCellStyle::Value1, identifier);
        made->setDelegate(this);
        made->setCellRow(row);
        if (row == OrderContactForm::kIdentityTypeRow) {
            made->usePickerLabel();
            made->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        if (row == OrderContactForm::kPhoneRow) {
            made->insertTextField()->setKeyboardType(ui::KeyboardType::NumberPad);
        }
        return made;
    });
    // The value is read from the form on every build, so a reload shows what the form holds, not
    // what the field last showed.
    const std::string& value = contact_->value(row);
    cell->titleLabel()->setText(contact_->section0CellTitleArray()[static_cast<size_t>(row)]);
    cell->insertTextField()->setText(value);
    if (row == OrderContactForm::kIdentityTypeRow) cell->pickerLabel()->setText(value);
    // The picker label is always hidden here. The title and the field are hidden only when the
    // form hides the row.
    if (row == OrderContactForm::kPeriodOrContactRow) {
        bool hidden = contact_->isRowHidden(row);
        if (hidden) cell->titleLabel()->setText("");
        cell->pickerLabel()->setHidden(true);
        cell->insertTextField()->setHidden(hidden);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> SubmitOrderViewController::invoiceCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCell(OrderTableInvoiceCell::kReuseIdentifier, [&] {
        auto made = std::make_shared<OrderTableInvoiceCell>();
        made->setDelegate(this);
        return made;
    });
    cell->invoiceLabel()->setText(invoiceCellTitle_);
    // The switch follows invoice_ on each build, including after a reload.
    cell->invoiceSwitch()->setOn(invoice_.isNeedInvoice(), true);
    if (invoice_.isNeedInvoice()) {
        cell->loadInvoiceDetailViewWithUserName(contact_->value(OrderContactForm::kNameRow),
                                                invoice_.invoiceTypeLabels(), myPickerView_,
                                                invoice_.nowInvoiceTypeLabel());
        // The user type follows the booker's kind, which is one reason a kind change reloads the
        // table.
        cell->userTypeLabel()->setText(contact_->nowIsPersonalInfo() ? "个人" : "公司");
    } else {
        cell->invoiceDetailView()->setHidden(true);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> SubmitOrderViewController::paymentPlanCell(
    ui::TableView& table) {
    auto cell = table.dequeueReusableCell(OrderTablePaymentTypeCell::kReuseIdentifier, [&] {
        auto made = std::make_shared<OrderTablePaymentTypeCell>();
        made->setDelegate(this);
        return made;
    });
    // For example, with 100000 cents of rent over 3 months, monthlyRentCents adds half = 1 and
    // divides: (100000 + 1) / 3 = 33333 cents shown as yen, beside "3 期".
    cell->setPaymentCellWithCellTitle(
        kPaymentTypeCellTitle, paymentTypeArray(), myPickerView_, plan_.isInstallments(),
        {PaymentPlan::yen(plan_.monthlyRentCents()), std::to_string(plan_.months()) + " 期"});
    return cell;
}

void SubmitOrderViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    // Every tap deselects its row and ends the form's editing state, and only the identity-type
    // row goes on to open the picker.
    table.deselectRow(indexPath, true);
    contact_->beginChangeTextField();
    if (indexPath.section != kContact || indexPath.row != OrderContactForm::kIdentityTypeRow)
        return;
    // The shared picker is loaded with the identity types, and the picked row comes back through
    // didPickIdentityType.
    myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
        contact_->idTypeArray(),
        ui::weakCallback(this, &SubmitOrderViewController::didPickIdentityType));
}

void SubmitOrderViewController::didPickIdentityType(int row) {
    // A negative row means nothing was picked, and it is ignored.
    if (row < 0) return;
    contact_->chooseIdentityType(static_cast<size_t>(row));
    showIdentityTypes();
}

// --- The rows' reports ---

void SubmitOrderViewController::beginChangeTextField(ui::TextField&) {
    // A field can report before contact_ exists; the picker sheet is hidden so that it does not
    // cover the field being edited.
    if (!contact_) return;
    contact_->beginChangeTextField();
    myPickerView_->hiddenCustomPickerView();
}

void SubmitOrderViewController::changeInsertTextFiledText(const std::string& text, int row) {
    if (!contact_) return;
    contact_->changeInsertTextFiledText(text, row);
    // Only the name row matters to the invoice, and only while its details are shown.
    if (row != OrderContactForm::kNameRow || !invoice_.isNeedInvoice()) return;
    if (auto cell = std::dynamic_pointer_cast<OrderTableInvoiceCell>(
            orderTableView_->cellForRowAtIndexPath({kInvoice, 0}))) {
        // Only the label is updated: reloadTable would resign the field being typed in through
        // takeEditedField.
        cell->userNameLabel()->setText(contact_->value(OrderContactForm::kNameRow));
    }
}

void SubmitOrderViewController::invoiceIsNeed(bool need) {
    invoice_.setNeedInvoice(need);
    // The reload is needed because the invoice row's height changes between 40 and 160.
    reloadTable();
}

void SubmitOrderViewController::invoiceTypeChanged(const std::string& label) {
    // Only the choice is stored; the cell already shows the label that was picked.
    invoice_.invoiceTypeChanged(label);
}

// For example, with totalCents_ 150000 (rent 100000 plus deposits) and 3 months, share = 100000 /
// 300 * 100 = 33300 and the first payment is 150000 - 33300 * 2 = 83400 cents. Choosing index 0,
// or a booking that cannot pay by month, gives back the total.
void SubmitOrderViewController::changePaymentTypeWithSelectedTypeNum(int index) {
    plan_.choose(index);
    std::string amount = PaymentPlan::yen(plan_.amountCents());
    amountPriceArray_ = {amount, amount};
    showAmounts();
    // The reload is needed because the payment row's height changes between 40 and 120.
    reloadTable();
}

void SubmitOrderViewController::showAmounts() {
    // Nothing is drawn before viewDidLoad makes the table; the strings are still stored.
    if (!orderTableView_) return;
    for (int row = 0; row < 2; ++row) {
        if (auto cell = std::dynamic_pointer_cast<OrderTableAmountClassCell>(
                orderTableView_->cellForRowAtIndexPath({kAmounts, row}))) {
            cell->setAmountCellWithTitle(amountCellTitleArray_[static_cast<size_t>(row)],
                                         amountPriceArray_[static_cast<size_t>(row)]);
        }
    }
}

void SubmitOrderViewController::takeEditedField() {
    ui::FirstResponder::resignCurrent();
}

void SubmitOrderViewController::reloadTable() {
    // A reload shows the stored values again: a field's text is taken in first.
    takeEditedField();
    // Before the view loads there is no table to reload.
    if (orderTableView_) orderTableView_->reloadData();
}

// --- The booker's kind and the footer ---

void SubmitOrderViewController::ChangeTypeBetweenPersonalandCompany(ui::Control& button) {
    // A kind button can fire before contact_ exists only in theory; the guard keeps the
    // dereference below valid.
    if (!contact_) return;
    // Taken in first, so that the field's text reaches the form before the kind changes.
    takeEditedField();
    // Any tag other than the person tag counts as a company.
    auto kind = button.tag() == OrderKindChooserCell::kPersonTag ? OrderContactForm::Kind::Person
                                                                 : OrderContactForm::Kind::Company;
    contact_->changeKind(kind);
    myPickerView_->hiddenCustomPickerView();
    // A direct reload is enough here because editing already ended above; the footer notice and
    // the invoice user type follow the new kind.
    orderTableView_->reloadData();
}

bool SubmitOrderViewController::checkTextFieldEnterIsSuitable() {
    // Before the view loads there are no booker's rows to pass.
    if (!contact_) return false;
    // Holds the message of the first failing check, or nothing when all pass.
    auto failure = contact_->checkTextFieldEnterIsSuitable();
    if (!failure) return true;
    MessageAlert::show(*failure);
    return false;
}

void SubmitOrderViewController::selectFooterViewButton(ui::Control& button) {
    // The edited text is taken in before the check, so that the check sees it. Both buttons must
    // pass the booker's checks before anything opens.
    takeEditedField();
    if (!checkTextFieldEnterIsSuitable()) return;
    auto navigation = navigationController();
    if (button.tag() == kContractTag) {
        auto contract = std::make_shared<ContractAgreementViewController>();
        // The contract screen is given the contract variant of the body; its agreement callback
        // sets the flag and highlights the consent image.
        contract->requestContractWithRequestParameters(
            makeRqeuestParametersIsForContractAgreement(true),
            ui::weakCallback(this, &SubmitOrderViewController::didAgreeContract));
        if (navigation) navigation->pushViewController(contract, true);
        return;
    }
    // Any other tag is ignored once the checks pass.
    if (button.tag() != kNextTag) return;
    if (!isAgreeContract_) {
        MessageAlert::show(kAgreeFirst);
        return;
    }
    auto payment = std::make_shared<PaymentMethodViewController>();
    // The order variant goes to the payment screen, together with the booked rows, check dates and
    // the same booking snapshot.
    payment->requestQuickOrderDataWithParameters(
        makeRqeuestParametersIsForContractAgreement(false));
    payment->loadOrderTableViewWithOrderData(data_.orderRows, data_.checkDateDictionary, booking_);
    if (navigation) navigation->pushViewController(payment, true);
}

void SubmitOrderViewController::didAgreeContract() {
    // Nothing clears the flag again except a new viewDidLoad.
    isAgreeContract_ = true;
    if (agreeContractSelectedImageView_) agreeContractSelectedImageView_->setHighlighted(true);
}
