/*
 * Shows the signed-in member's booked meetings. viewDidLoad builds the table and sends one request
 * carrying the user id from the login status. didAnswer stores the result list and reloads the
 * table. A refused status, a missing list or a failed request adds the empty-booking overlay
 * instead. Rows come straight from myConferenceList_, which starts as an empty array, so the table
 * has no rows until an answer arrives.
 */
#include "meetings/rooms/MyConferenceViewController.h"

#include "core/cache/EmptyBookingText.h"
#include "core/gateway/ResponseHelper.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/NullDataView.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "meetings/rooms/MyConferenceTableCell.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

// The identifier under which rows are dequeued. A new cell is loaded from the layout only when
// none can be reused.
constexpr const char* kCell = "Cell";

}  // namespace

void MyConferenceViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(kTitle);
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myConferenceTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myConferenceTable->setName("myConferenceTable");
    myConferenceTable->setBounces(false);
    myConferenceTable->setShowsVerticalScrollIndicator(false);
    myConferenceTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myConferenceTable->setRowHeight(kRowHeight);
    myConferenceTable->setDataSource(this);
    myConferenceTable->setDelegate(this);
    view()->addSubview(myConferenceTable);
    requestMyConference();
}

void MyConferenceViewController::requestMyConference() {
    auto record = QNLoginStatus::sharedInstance().userInfo();
    // With no user record the request is still sent, with an empty user_id.
    std::string userId = record ? Json::labelText(*record, "user_id") : "";
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_MY_CONFERENCE", {{"user_id", userId}},
        ui::weakCallback(this, &MyConferenceViewController::didAnswer),
        ui::weakCallback(this, &MyConferenceViewController::didFail));
}

void MyConferenceViewController::didAnswer(const RequestOperation&,
                                           QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // A refused status keeps the earlier list, which is empty on first load, and lays the overlay
    // over the whole view from y 0.
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        showNoResult();
        return;
    }
    const nlohmann::json* meetings = ResponseHelper::getResultList(answer);
    if (!meetings) {
        showNoResult();
        return;
    }
    // An empty list reloads to no rows and adds no overlay.
    myConferenceList_ = *meetings;
    myConferenceTable->reloadData();
}

void MyConferenceViewController::didFail(const RequestOperation*, const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    showNoResult();
}

void MyConferenceViewController::showNoResult() {
    NullDataView::addNullDataViewWithPointY(0, *view(), EmptyBookingText::forCurrentBooking());
}

int MyConferenceViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(myConferenceList_.size());
}

double MyConferenceViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> MyConferenceViewController::cellForRow(ui::TableView& table,
                                                                          ui::IndexPath path) {
    auto cell = table.dequeueReusableCell(kCell, [&] { return MyConferenceTableCell::load(); });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A row past the end of the list keeps the dequeued cell's content unchanged.
    if (path.row < int(myConferenceList_.size())) {
        cell->setDataWithDictionary(myConferenceList_[size_t(path.row)]);
    }
    return cell;
}
