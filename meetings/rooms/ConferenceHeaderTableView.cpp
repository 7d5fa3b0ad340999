/*
 * Runs the meeting-room search form as its own table. Each row shows a title from
 * cellTitleTextArray_ and a value from form_, and picking a row asks the delegate for a picker
 * whose choice comes back through pickerViewSelectNumber or datePickerSelectedDate. Loading starts
 * with the sites, then the booking date range, then the chosen site's hours for the day, and then
 * a search through the delegate. A changed choice either asks for the hours again or searches at
 * once, depending on what form_ answers. Hours requests are numbered through openingHours_, so
 * only the newest one's answer is used.
 */
#include "meetings/rooms/ConferenceHeaderTableView.h"

#include "core/alerts/DataErrorAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/WeakCallback.h"

using foundation::Json;
using Row = ConferenceSearchForm::Row;
using Next = ConferenceSearchForm::Next;

namespace {

constexpr const char* kHeaderCell = "HeaderCell";

}  // namespace

// Five row titles. numberOfRows counts these, while setCellDetailLabels and didSelectRow go by
// ConferenceSearchForm::kRowCount.
ConferenceHeaderTableView::ConferenceHeaderTableView(ui::Rect frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {
    cellTitleTextArray_ = {Language::text("homepage.choosecity.title"),
                           Language::text("homepage.choosestore.title"), "预约日期", "起始时间",
                           "使用时间"};
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    setBounces(false);
    setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    setRowHeight(kRowHeight);
}

// The table is its own data source and delegate; these are set only once it is owned by a shared
// pointer.
std::shared_ptr<ConferenceHeaderTableView> ConferenceHeaderTableView::create(ui::Rect frame) {
    auto form = std::make_shared<ConferenceHeaderTableView>(frame);
    form->setDataSource(form.get());
    form->setDelegate(form.get());
    return form;
}

void ConferenceHeaderTableView::prepareCityAndProjectList() {
    // When loadSites answers false, neither the date range nor the hours are asked for. The
    // data-error alert it may raise leads to leaveForm.
    if (!form_.loadSites(ui::weakCallback(this, &ConferenceHeaderTableView::showDataError))) {
        return;
    }
    send(BookTimeScope, false);
    setCellDetailLabels();
}

void ConferenceHeaderTableView::showDataError() {
    DataErrorAlert::show(ui::weakCallback(this, &ConferenceHeaderTableView::leaveForm));
}

void ConferenceHeaderTableView::leaveForm() {
    if (headerDelegate_) headerDelegate_->projectListNullDataPopViewController();
}

void ConferenceHeaderTableView::requestMeetingRoomDataByRequestService(Service service) {
    send(service, false);
}

// Only hours requests take a number; the date-range request keeps 0, and didAnswer never checks it
// against the newest. The number is taken before the site check, so even a site with no id makes
// any earlier hours answer stale.
void ConferenceHeaderTableView::send(Service service, bool searchOnFailure) {
    std::string code;
    nlohmann::json body;
    uint64_t request = 0;
    if (service == BookTimeScope) {
        code = "QN_APP_BOOKTIME_SCOPE";
        body = {{"booktime_type", "BOOK_RANGE_MEETING_ROOM"}};
    } else {
        request = openingHours_.begin();
        if (!form_.nowLocationProjectId()) {
            // A site the site list does not hold has no hours and no rooms.
            foundation::log("CONFERENCE_TIME: no site id for {}", form_.row(Row::SiteRow));
            // With no site id, the search goes straight to the delegate with the form as it is.
            requestConferenceData();
            return;
        }
        code = "QN_APP_CONFERENCE_TIME";
        body = {{"project_id", *form_.nowLocationProjectId()},
                {"use_date", form_.row(Row::DateRow)}};
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        code, body,
        ui::weakCallback(this, &ConferenceHeaderTableView::didAnswer, service, request,
                         searchOnFailure),
        ui::weakCallback(this, &ConferenceHeaderTableView::didFail, service, request,
                         searchOnFailure));
}

void ConferenceHeaderTableView::didAnswer(Service service, uint64_t request, bool searchOnFailure,
                                          const RequestOperation&,
                                          QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // Checks the stale answer before anything else, so a dropped answer neither changes the form
    // nor searches.
    if (service == ConferenceTime && !openingHours_.isLatest(request)) {
        foundation::log("CONFERENCE_TIME of an earlier site or day: dropped");
        return;
    }
    bool failed = true;
    if (answer.isEmpty()) {
        foundation::log("{} answered nothing",
                        service == BookTimeScope ? "BOOKTIME_SCOPE" : "CONFERENCE_TIME");
    } else if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(
                   answer, ResponseHelper::StatusCase::EitherCase)) {
        // These two services take "Y" or "y"; a refusal is only logged.
        foundation::log("ERROR :{}", answer.codeText());
    } else if (service == BookTimeScope) {
        const nlohmann::json* range = ResponseHelper::getResultDict(answer);
        auto first = range ? Json::text(*range, "start_date") : std::nullopt;
        auto last = range ? Json::text(*range, "end_date") : std::nullopt;
        // Without both dates the chain stops here: no hours request and no search follow.
        if (!first || !last) {
            foundation::log("BOOKTIME_SCOPE Results is Empty");
            return;
        }
        form_.takeDateRange(*first, *last);
        setCellDetailLabels();
        // The date range leads straight into the hours of the first site and day, with no search
        // on failure.
        send(ConferenceTime, false);
        return;
    } else {
        const nlohmann::json* hours = ResponseHelper::getResultDict(answer);
        auto opening = hours ? Json::text(*hours, "conference_start_time") : std::nullopt;
        auto closing = hours ? Json::text(*hours, "conference_end_time") : std::nullopt;
        if (opening && closing) {
            form_.takeOpeningHours(*opening, *closing);
            setCellDetailLabels();
            failed = false;
        } else {
            foundation::log("CONFERENCE_TIME Results is Empty");
        }
    }
    // Searches after the hours only when they were taken, or when a form change asked for a search
    // regardless. For example, during loading (searchOnFailure false) a refusal searches nothing,
    // while after a changed site (true) it still searches.
    if (service == ConferenceTime && (!failed || searchOnFailure)) requestConferenceData();
}

void ConferenceHeaderTableView::didFail(Service service, uint64_t request, bool searchOnFailure,
                                        const RequestOperation*, const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    // A failed date-range request ends the chain silently, and a failed hours request searches
    // only under the same rule as a refusal.
    if (service == ConferenceTime && searchOnFailure && openingHours_.isLatest(request)) {
        requestConferenceData();
    }
}

void ConferenceHeaderTableView::requestConferenceData() {
    if (headerDelegate_) {
        headerDelegate_->requestConferenceAvailableDataWithParameters(form_.searchParameters());
    }
}

// The date row answers through datePickerSelectedDate, so a one-column index for it is ignored.
// The other rows pass the index on to form_.pick.
void ConferenceHeaderTableView::pickerViewSelectNumber(int index) {
    if (index < 0 || selectedCellRow_ == Row::DateRow) return;
    follow(form_.pick(static_cast<Row>(selectedCellRow_), static_cast<size_t>(index)));
}

void ConferenceHeaderTableView::datePickerSelectedDate(const std::string& date) {
    if (selectedCellRow_ != Row::DateRow) return;
    follow(form_.pickDate(date));
}

// A change first refreshes the labels and tells the delegate that the rooms shown are stale, then
// either asks for new hours (searching even if that fails) or searches at once.
void ConferenceHeaderTableView::follow(Next next) {
    if (next == Next::Nothing) return;
    setCellDetailLabels();
    if (headerDelegate_) headerDelegate_->conferenceFormChanged();
    if (next == Next::AskOpeningHours) {
        send(ConferenceTime, true);
    } else {
        requestConferenceData();
    }
}

void ConferenceHeaderTableView::setCellDetailLabels() {
    // Cells the table does not hand back are skipped, and cellForRow fills them from form_ when
    // they are built.
    for (int row = 0; row < int(ConferenceSearchForm::kRowCount); ++row) {
        auto cell =
            std::dynamic_pointer_cast<ConferenceHeaderTableCell>(cellForRowAtIndexPath({0, row}));
        if (cell) cell->cellDetailLabel->setText(form_.shownText(static_cast<Row>(row)));
    }
}

int ConferenceHeaderTableView::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(cellTitleTextArray_.size());
}

double ConferenceHeaderTableView::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> ConferenceHeaderTableView::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath path) {
    auto cell =
        table.dequeueReusableCell(kHeaderCell, [&] { return ConferenceHeaderTableCell::load(); });
    size_t row = static_cast<size_t>(path.row);
    if (row < cellTitleTextArray_.size()) {
        cell->cellTitleLabel->setText(cellTitleTextArray_[row]);
        cell->cellDetailLabel->setText(form_.shownText(static_cast<Row>(row)));
    }
    return cell;
}

void ConferenceHeaderTableView::didSelectRow(ui::TableView& table, ui::IndexPath path) {
    table.deselectRow(path, true);
    if (path.row < 0 || path.row >= int(ConferenceSearchForm::kRowCount)) return;
    // The row is remembered even when no picker opens, and that remembered row decides where the
    // picker's answer goes.
    selectedCellRow_ = path.row;
    auto items = form_.pickerItems(static_cast<Row>(path.row));
    if (items.empty() || !headerDelegate_) return;
    headerDelegate_->headerTableUseCustomPickerSelectCellDetailWithDataItems(
        items, path.row == Row::DateRow);
}
