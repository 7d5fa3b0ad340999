/*
 * Runs the site-visit form: a bordered seven-row table with a Submit button under it, whose row
 * values live in `form_` while the cells only draw them. Loading prefills the member's details and
 * today's date, takes the city and site from the home page's cached choice, then asks the gateway
 * for visit start times. City, site and time rows open the shared list picker, the date row a date
 * picker made on first use, and three rows edit in place. Submit ends editing, copies visible
 * fields into the form, checks it and posts the visit; the static answer handlers reach the form
 * only through a weak handle.
 */
#include "sites/BookTourViewController.h"

#include "core/alerts/DataErrorAlert.h"
#include "core/alerts/MessageAlert.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/DateFormatterFactory.h"
#include "core/util/QNColor.h"
#include "core/util/TimeFormatHelper.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "sites/BookTourTableCell.h"
#include "sites/TourFormCheck.h"
#include "sites/WorkplaceSearch.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// Reuse identifiers: header cells draw the picked rows (city, site, date, time), tour cells the
// three text rows.
constexpr const char* kHeaderCell = "HeaderCell";
constexpr const char* kTourCell = "TourCell";

// Screens at most 500 points tall scroll the table by 60 points while a field is edited, and back
// to 0 on Return.
bool isSmallScreen() {
    return ui::Screen::main().height() <= 500;
}

}  // namespace

// The table is built before the site list loads, so showRow has a table to look in; the list
// picker comes last and is shared by three rows.
void BookTourViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle(Language::text("homepage.button.booktour.title"));
    ::NavigationBar::setBackButtonTitle(*this, "");
    setUpTourTableView();
    prepareCityAndProjectList();
    setUpMyPickerView();
}

void BookTourViewController::setUpTourTableView() {
    // One title per row, in row order; cellForRow picks each by its row number.
    cellTitleTextArray_ = {Language::text("homepage.choosecity.title"),
                           Language::text("homepage.choosestore.title"),
                           "姓名",
                           "移动电话",
                           "电子邮箱",
                           "预约日期",
                           "预约时间"};
    // Prefills the text rows from the signed-in member's record and the date row with today's
    // wall-clock date as year-month-day text.
    auto& member = QNLoginStatus::sharedInstance();
    auto now = foundation::RunLoop::main().clock().wallNow();
    form_.fill(member.userInfoText("user_name"), member.userInfoText("phone"),
               member.userInfoText("email"),
               DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd").format(now));

    // The box is 7 × 40 + 50 = 330 tall: the 280-point table holds the seven 40-point rows
    // exactly, and the 40-point button at y 285 ends at 325 inside it. On a 320-wide screen the
    // box is 300 wide and the table 296.
    double width = ui::Screen::main().width();
    auto box = std::make_shared<ui::View>(ui::Rect(10, 10, width - 20, 7 * kRowHeight + 50));
    box->setBorder(1, QNColor::borderColor());
    box->setCornerRadius(5);
    view()->addSubview(box);
    tourTableView_ = std::make_shared<ui::TableView>(ui::Rect(2, 2, width - 24, 280));
    tourTableView_->setName("tourTableView");
    tourTableView_->setDataSource(this);
    tourTableView_->setDelegate(this);
    tourTableView_->setShowsVerticalScrollIndicator(false);
    tourTableView_->setShowsHorizontalScrollIndicator(false);
    tourTableView_->setBounces(false);
    tourTableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    box->addSubview(tourTableView_);

    // Scales a 220-point button to the screen width: 320 gives 220 at x 40, 375 gives about 258;
    // it is centred in the box's width.
    double buttonWidth = width * 220 / 320;
    auto submit = PrimaryButton::make(
        ui::Rect((width - 20 - buttonWidth) / 2, 285, buttonWidth, 40), kSubmitTitle);
    submit->setName("submitButton");
    submit->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &BookTourViewController::confrimCommitTour));
    box->addSubview(submit);
}

// Created once at load; the city, site and time rows each hand it their own list and OK callback
// when tapped.
void BookTourViewController::setUpMyPickerView() {
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    myPickerView_ = CustomPickerView::create({0, height - 64, width, height * 3 / 5});
    myPickerView_->setName("myPickerView");
    view()->addSubview(myPickerView_);
}

// Built only when the date row is first tapped, then kept and reused.
void BookTourViewController::setUpDatePickerView() {
    datePickerView_ = CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame();
    datePickerView_->setName("datePickerView");
    view()->addSubview(datePickerView_);
}

// With the home page's cached city and site names (empty when none) the form loads its site list;
// when that fails nothing more happens here, and the callback it was given can raise the data
// alert whose dismissal pops this form. Only after a load are start times requested and both place
// rows redrawn.
void BookTourViewController::prepareCityAndProjectList() {
    auto& cache = ProjectListData::shareInstance();
    if (!form_.loadSites(ui::weakCallback(this, &BookTourViewController::showDataError),
                         cache.nowHomePageSelectedCityName().value_or(""),
                         cache.nowHomePageSelectedProjectName().value_or(""))) {
        return;
    }
    requestTourTime();
    showRow(CityRow);
    showRow(SiteRow);
}

void BookTourViewController::showDataError() {
    DataErrorAlert::show(ui::weakCallback(this, &BookTourViewController::popForm));
}

// Pops only while this form is on top, so dismissing the alert after another screen was pushed
// leaves that screen alone.
void BookTourViewController::popForm() {
    auto navigation = navigationController();
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewController(true);
    }
}

// Asks for the BESPEAK_TIME value list; a failed request is only logged and the time row stays as
// it was.
void BookTourViewController::requestTourTime() {
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SET_VALUE", {{"dic_kind", "BESPEAK_TIME"}},
        ui::weakCallback(this, &BookTourViewController::didAnswerTourTime),
        logOnlyFailure("Request Error :"));
}

// An empty answer, a status the helper refuses under EitherCase and a missing result list each
// stop here with at most a log line; only a list reaches the form and redraws the time row.
void BookTourViewController::didAnswerTourTime(const RequestOperation&,
                                               QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    if (answer.isEmpty()) return;
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(
            answer, ResponseHelper::StatusCase::EitherCase)) {
        foundation::log("ERROR :{}", answer.codeText());
        return;
    }
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    if (!rows) {
        foundation::log("Tour Time Results is Empty");
        return;
    }
    form_.takeStartTimes(*rows);
    showRow(TimeRow);
}

std::vector<std::string> BookTourViewController::afterFilterCanNotUseStartTimeBackArray() const {
    return form_.startTimesLeft();
}

// Text rows are refused here: their values come from the fields, through didEndEditing and the
// check before Submit.
void BookTourViewController::setCellDetailLabelWithCellRowLabelText(int row,
                                                                    const std::string& text) {
    if (row < 0 || row >= kRowCount || TourForm::isTextRow(row)) return;
    form_.setRow(row, text);
    showRow(row);
}

// Redraws only a row whose header cell the table gives back now; other rows get the form's value
// when cellForRow draws them next.
void BookTourViewController::showRow(int row) {
    if (!tourTableView_) return;
    auto cell = std::dynamic_pointer_cast<ConferenceHeaderTableCell>(
        tourTableView_->cellForRowAtIndexPath({0, row}));
    if (cell) cell->cellDetailLabel->setText(form_.rows()[size_t(row)]);
}

int BookTourViewController::numberOfRows(ui::TableView&, int) {
    return kRowCount;
}

double BookTourViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> BookTourViewController::cellForRow(ui::TableView& table,
                                                                      ui::IndexPath path) {
    size_t row = size_t(path.row);
    // Text rows use the field cell; its delegate and Done key are set once when it is made, while
    // keyboard, tag, title and text are reset on every use because a reused cell may have shown
    // another row. The tag is the row number didEndEditing reads back.
    if (TourForm::isTextRow(path.row)) {
        auto cell = table.dequeueReusableCell(kTourCell, [&] {
            auto made = BookTourTableCell::load();
            made->cellDetailField->setDelegate(this);
            made->cellDetailField->setReturnKeyType(ui::ReturnKeyType::Done);
            return made;
        });
        // Only the phone row gets the number pad.
        cell->cellDetailField->setKeyboardType(path.row == PhoneRow ? ui::KeyboardType::NumberPad
                                                                    : ui::KeyboardType::Default);
        cell->cellDetailField->setTag(path.row);
        cell->cellTitleLabel->setText(cellTitleTextArray_[row]);
        cell->cellDetailField->setText(form_.rows()[row]);
        return cell;
    }
    auto cell =
        table.dequeueReusableCell(kHeaderCell, [&] { return ConferenceHeaderTableCell::load(); });
    cell->cellTitleLabel->setText(cellTitleTextArray_[row]);
    cell->cellDetailLabel->setText(form_.rows()[row]);
    return cell;
}

// Null when there is no table or the row's cell is not a field cell at the moment; the check
// before Submit then keeps the value the form already holds.
std::shared_ptr<ui::TextField> BookTourViewController::fieldOfRow(int row) const {
    if (!tourTableView_) return nullptr;
    auto cell = std::dynamic_pointer_cast<BookTourTableCell>(
        tourTableView_->cellForRowAtIndexPath({0, row}));
    return cell ? cell->cellDetailField : nullptr;
}

void BookTourViewController::hiddenPickerViews() {
    if (myPickerView_) myPickerView_->hiddenCustomPickerView();
    if (datePickerView_) datePickerView_->hiddenDatePickerView();
}

// Every tap first closes both pickers and ends any editing, so a typed value is stored before a
// picker opens. City and site pickers get the offer they show bound into their OK callback, so a
// later change to the form cannot shift which entry OK means.
void BookTourViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
    table.deselectRow(path, true);
    hiddenPickerViews();
    cellDetailFieldResignFirstResponder();
    switch (path.row) {
        case CityRow: {
            auto offer = form_.cityOffer();
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                offer.names, ui::weakCallback(this, &BookTourViewController::didPickCity, offer));
            return;
        }
        case SiteRow: {
            auto offer = form_.siteOffer();
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                offer.names, ui::weakCallback(this, &BookTourViewController::didPickSite, offer));
            return;
        }
        case DateRow:
            // The date picker is built on first use.
            if (!datePickerView_) setUpDatePickerView();
            datePickerView_->dispalyDatePickerViewAndSetAfterSelectDateBlock(
                ui::weakCallback(this, &BookTourViewController::didPickDate));
            return;
        case TimeRow: {
            // The times as they are now: a time that passes while the picker is open does not
            // shift the rows under the member's finger.
            auto times = form_.startTimesLeft();
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                times, ui::weakCallback(this, &BookTourViewController::didPickTime, times));
            return;
        }
        // Text rows are edited in their fields and open nothing.
        default:
            return;
    }
}

void BookTourViewController::didPickCity(const SiteChoice::Offer& shown, int row) {
    // The choice stays on this form: the site-list cache keeps the home page's.
    if (row < 0 || !form_.pickPlace(shown, size_t(row))) return;
    // Both place rows are redrawn from the form, whatever pickPlace changed; a negative row or a
    // refused pick leaves them as they were.
    showRow(CityRow);
    showRow(SiteRow);
}

// A negative row or a pick the form refuses redraws nothing.
void BookTourViewController::didPickSite(const SiteChoice::Offer& shown, int row) {
    if (row < 0 || !form_.pickPlace(shown, size_t(row))) return;
    showRow(SiteRow);
}

// The time row is redrawn with the date, since the start times still possible depend on the date
// row's day.
void BookTourViewController::didPickDate(const std::string& date) {
    if (!form_.pickDate(date)) return;
    showRow(DateRow);
    showRow(TimeRow);
}

// The row is checked against the times the picker showed, not the list as it is now.
void BookTourViewController::didPickTime(const std::vector<std::string>& shown, int row) {
    if (row < 0 || !form_.pickTime(shown, size_t(row))) return;
    showRow(TimeRow);
}

// Keeps only a weak reference to the field being edited, so it can be ended from elsewhere without
// holding a reused cell's field; opening a field closes the pickers.
void BookTourViewController::didBeginEditing(ui::TextField& field) {
    nowEdittingTextFiled_ = field.weak_from_this();
    hiddenPickerViews();
    if (isSmallScreen()) tourTableView_->setContentOffset({0, 60});
}

// The tag set in cellForRow names the row; fields tagged with any other row are ignored.
void BookTourViewController::didEndEditing(ui::TextField& field) {
    // What the member typed is kept even when the row's cell is drawn again before Submit.
    if (TourForm::isTextRow(field.tag())) form_.setRow(field.tag(), field.text());
}

// Forgets the edited field and undoes the small-screen scroll before resigning;
// cellDetailFieldResignFirstResponder also ends editing through here.
bool BookTourViewController::shouldReturn(ui::TextField& field) {
    nowEdittingTextFiled_.reset();
    if (isSmallScreen()) tourTableView_->setContentOffset({0, 0});
    return field.resignFirstResponder();
}

// Does nothing when no field is being edited or the field has been freed.
void BookTourViewController::cellDetailFieldResignFirstResponder() {
    auto editing = std::dynamic_pointer_cast<ui::TextField>(nowEdittingTextFiled_.lock());
    if (editing) shouldReturn(*editing);
}

// Visible fields are read first; off-screen text rows keep what didEndEditing stored. The form's
// refusal, if any, is shown as a message and Submit stops.
bool BookTourViewController::checkTourCellConformRequest() {
    for (int row : {NameRow, PhoneRow, EmailRow}) {
        if (auto field = fieldOfRow(row)) form_.setRow(row, field->text());
    }
    if (auto refusal = form_.refusal()) {
        MessageAlert::show(*refusal);
        return false;
    }
    return true;
}

// A tap while a booking runs is dropped. Editing ends before the check so the field being typed in
// counts.
void BookTourViewController::confrimCommitTour() {
    if (form_.isVisitRunning()) return;
    cellDetailFieldResignFirstResponder();
    if (checkTourCellConformRequest()) commitProjetVisitRequest();
}

// No parameters or a refused begin sends nothing; otherwise the form stays marked running until
// either handler calls visitRequestEnded.
void BookTourViewController::commitProjetVisitRequest() {
    auto body = form_.visitParameters();
    if (!body || !form_.beginVisit()) return;
    // alwaysCallback hands the static handlers a weak handle, so they run even after the member
    // has left the form and reach it only through that handle.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_PROJECT_VISIT", *body,
        ui::alwaysCallback(this, &BookTourViewController::didAnswerVisit),
        ui::alwaysCallback(this, &BookTourViewController::didFailVisit));
}

void BookTourViewController::didAnswerVisit(ui::WeakHandle<BookTourViewController> form,
                                            const RequestOperation&,
                                            QNRequestManager::Answer answer) {
    // The running mark is cleared first, before any early return, so every answer frees Submit for
    // another tap.
    form.call(&BookTourViewController::visitRequestEnded);
    foundation::log("responseObject === {}", answer.logText());
    if (answer.isEmpty()) return;
    // This check uses the helper's default status case, unlike the start-time answer.
    if (ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        // Success without a result text shows nothing and the form stays open; with one, its OK
        // pops the form if it still exists and is on top.
        if (auto text = answer.resultText()) {
            MessageAlert::show(*text, form.callback(&BookTourViewController::popForm));
        }
        return;
    }
    foundation::log("book tour failed");
    // A failure status shows the gateway's code only when the answer carries one.
    if (!answer.code().is_null()) answer.showCode();
}

void BookTourViewController::didFailVisit(ui::WeakHandle<BookTourViewController> form,
                                          const RequestOperation*, const foundation::Error& error) {
    // A transport failure frees Submit and is then only logged.
    form.call(&BookTourViewController::visitRequestEnded);
    foundation::log("Request Error :{}", error.describe());
}

// Clears the running mark that beginVisit set.
void BookTourViewController::visitRequestEnded() {
    form_.endVisit();
}
