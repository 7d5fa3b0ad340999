/*
 * Runs the meeting-room search screen. viewDidLoad builds the room table with the search form as
 * its header, the empty-state overlay and the hidden booked button, then asks the form to load its
 * city and site lists. The form calls back through the delegate methods to open a picker, report a
 * change, or hand over request parameters. Each search takes a number from rooms_, and an answer
 * is shown only while that number is still the newest. A tap builds the booking from the form of
 * the room's own search and pushes the detail screen once the login check passes.
 */
#include "meetings/rooms/MeetingRoomViewController.h"

#include <algorithm>

#include "core/cache/EmptyBookingText.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/NullDataView.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "meetings/rooms/MeetingRoomBooking.h"
#include "meetings/rooms/MeetingRoomDetailViewController.h"
#include "meetings/rooms/MeetingRoomTableCell.h"
#include "meetings/rooms/MyConferenceViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

void MeetingRoomViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey));

    bookedButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 70, 25));
    bookedButton->setName("bookedButton");
    bookedButton->titleLabel()->setFont(ui::Font::bold(16));
    bookedButton->setTitle(Language::text(kBookedKey));
    bookedButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &MeetingRoomViewController::selectHasBookedButton));
    // Nothing shows it; it stays the only way to the booked meetings.
    bookedButton->setHidden(true);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(bookedButton));

    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    meetingRoomTableView = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    meetingRoomTableView->setName("meetingRoomTableView");
    meetingRoomTableView->setBounces(false);
    meetingRoomTableView->setShowsVerticalScrollIndicator(false);
    meetingRoomTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    meetingRoomTableView->setRowHeight(kRowHeight);
    meetingRoomTableView->setSectionFooterHeight(10);
    meetingRoomTableView->setDataSource(this);
    meetingRoomTableView->setDelegate(this);
    view()->addSubview(meetingRoomTableView);

    // The 220-point header holds the form at y 10 with a height of 205, which leaves 5 points
    // below it.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    headerTable = ConferenceHeaderTableView::create(ui::Rect(10, 10, w - 20, 205));
    headerTable->setName("headerTable");
    headerTable->setBorder(1, QNColor::borderColor());
    headerTable->setCornerRadius(5);
    headerTable->setClipsToBounds(true);
    header->addSubview(headerTable);
    meetingRoomTableView->setTableHeaderView(header);
    // The delegate is set before prepareCityAndProjectList runs at the end, so any callback from
    // loading the lists reaches this controller.
    headerTable->setHeaderDelegate(this);

    // The overlay sits at y 220, below the form, so an empty result still leaves the form usable.
    // It starts hidden until a search ends empty or has nothing to ask.
    NullDataView::addNullDataViewWithPointY(kHeaderHeight, *meetingRoomTableView,
                                            EmptyBookingText::forCurrentBooking());
    NullDataView::hiddenNullDataView(*meetingRoomTableView);

    headerTable->prepareCityAndProjectList();
}

void MeetingRoomViewController::headerTableUseCustomPickerSelectCellDetailWithDataItems(
    const std::vector<std::string>& items, bool isStartDateCell) {
    // Both pickers are closed first, so at most one shows whichever cell was tapped. A start-date
    // tap with fewer than two items ends after this.
    if (myPickerView) myPickerView->hiddenCustomPickerView();
    if (datePickerView) datePickerView->hiddenDatePickerView();
    if (isStartDateCell) {
        if (items.size() < 2) return;
        // Each picker is created on first use and kept. Later taps only refill it.
        if (!datePickerView) {
            datePickerView = CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame();
            datePickerView->setName("datePickerView");
            view()->addSubview(datePickerView);
        }
        datePickerView->setBookDatePickerMinimumDate(items[0], items[1]);
        datePickerView->dispalyDatePickerViewAndSetAfterSelectDateBlock(
            ui::weakCallback(this, &MeetingRoomViewController::didPickDate));
        return;
    }
    if (!myPickerView) {
        double w = ui::Screen::main().width(), h = ui::Screen::main().height();
        // On a 667-point screen this frame starts at y 603 and is 400.2 tall.
        myPickerView = CustomPickerView::create({0, h - 64, w, h * 3 / 5});
        myPickerView->setName("myPickerView");
        view()->addSubview(myPickerView);
    }
    // The chosen row reaches the form through didPickRow. Like didPickDate, it does nothing while
    // headerTable is null.
    myPickerView->setPickerViewDataItemsAfterSelectOKButtonBlock(
        items, ui::weakCallback(this, &MeetingRoomViewController::didPickRow));
}

void MeetingRoomViewController::didPickRow(int row) {
    if (headerTable) headerTable->pickerViewSelectNumber(row);
}

void MeetingRoomViewController::didPickDate(const std::string& date) {
    if (headerTable) headerTable->datePickerSelectedDate(date);
}

void MeetingRoomViewController::projectListNullDataPopViewController() {
    auto navigation = navigationController();
    // The pop happens only while this screen is on top, so a late call after the user has moved on
    // leaves the stack alone.
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewController(true);
    }
}

void MeetingRoomViewController::conferenceFormChanged() {
    // The old form's rows go away and the overlay stays hidden until the next answer fills or
    // empties the list.
    rooms_.drop();
    clearRooms(false);
}

void MeetingRoomViewController::requestConferenceAvailableDataWithParameters(
    const std::optional<nlohmann::json>& parameters) {
    // The search number is taken before anything else, even when there are no parameters. After
    // this, any earlier answer still in flight fails isLatest and is dropped. With no parameters,
    // the overlay shows and nothing is sent.
    uint64_t search = rooms_.beginSearch(headerTable->form());
    clearRooms(!parameters);
    if (!parameters) return;
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_CONFERENCE_AVAILABLE", *parameters,
        ui::weakCallback(this, &MeetingRoomViewController::didAnswer, search),
        logOnlyFailure("Request Error :"));
}

void MeetingRoomViewController::clearRooms(bool overlay) {
    if (overlay) {
        NullDataView::showNullDataView(*meetingRoomTableView);
    } else {
        NullDataView::hiddenNullDataView(*meetingRoomTableView);
    }
    meetingRoomTableView->reloadData();
}

void MeetingRoomViewController::didAnswer(uint64_t search, const RequestOperation&,
                                          QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // Stale answers are dropped before the status is even looked at.
    if (!rooms_.isLatest(search)) {
        foundation::log("SERVICE_CONFERENCE_AVAILABLE of an earlier search: dropped");
        return;
    }
    // On a refused status the screen stays as the start of this search left it: no rows and the
    // overlay hidden.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* rooms = ResponseHelper::getResultList(answer);
    // A missing result list is treated as an empty one, so showRooms shows the overlay.
    if (!rooms) {
        foundation::log("SERVICE_CONFERENCE_AVAILABLE Results is Null");
        showRooms(search, nlohmann::json::array());
        return;
    }
    if (rooms->empty()) foundation::log("SERVICE_CONFERENCE_AVAILABLE Results is empty");
    showRooms(search, *rooms);
}

void MeetingRoomViewController::showRooms(uint64_t search, nlohmann::json rooms) {
    // take checks the search number again. If it refuses, the views are left untouched.
    if (!rooms_.take(search, std::move(rooms))) return;
    if (rooms_.count() == 0) {
        NullDataView::showNullDataView(*meetingRoomTableView);
    } else {
        NullDataView::hiddenNullDataView(*meetingRoomTableView);
    }
    meetingRoomTableView->reloadData();
}

bool MeetingRoomViewController::checkIsLogin() {
    return MenuButton::checkIsLogin(*this);
}

void MeetingRoomViewController::selectHasBookedButton() {
    if (!checkIsLogin()) return;
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<MyConferenceViewController>(), true);
    }
}

int MeetingRoomViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(rooms_.count());
}

double MeetingRoomViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

double MeetingRoomViewController::heightForFooter(ui::TableView&, int) {
    return 10;
}

std::shared_ptr<ui::TableViewCell> MeetingRoomViewController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath path) {
    auto cell = table.dequeueReusableCell(MeetingRoomTableCell::kReuseIdentifier,
                                          [&] { return std::make_shared<MeetingRoomTableCell>(); });
    // A negative row is read as row 0. A row with no room leaves the dequeued cell as it was.
    if (auto shown = rooms_.roomAt(size_t(std::max(0, path.row)))) {
        cell->setCellWithDictionary(shown->room);
    }
    return cell;
}

void MeetingRoomViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
    table.deselectRow(path, false);
    if (path.row < 0) return;
    auto tapped = rooms_.roomAt(size_t(path.row));
    if (!tapped) return;
    // The window its search asked for, whatever the form shows by now.
    auto request = MeetingRoomBooking::bookingRequest(tapped->form, tapped->room);
    // No start time or no hours: there is no window to book.
    if (!request) return;
    auto rows = MeetingRoomBooking::rowTexts(tapped->form);
    std::string priceDesc = Json::labelText(tapped->room, "price_desc");
    // The booking and texts are built first, but a failed login check stops here and nothing is
    // pushed.
    if (!checkIsLogin()) return;
    auto detail = std::make_shared<MeetingRoomDetailViewController>();
    // The details request starts and the row texts and price are set before the push, so the
    // detail screen has them when it loads.
    detail->requestConferenceDetailsWithParameters(*request);
    detail->setCellDetailTextArray(rows);
    detail->setPriceDesc(priceDesc);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
