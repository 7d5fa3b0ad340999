/*
 * Shows the groups the gateway returns for a search and keeps a count for each row. The request
 * stores the search, clears the groups and counts, and posts the query; didAnswer keeps the groups
 * of the booked product type and reloads the table or shows an empty view. Rows report counts
 * through changeSelectNumber into a map keyed by row index, and Next turns that map, the groups
 * and the stored search into the next screen's parameters.
 */
#include "sites/OfficeListViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/EmptyBookingText.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/widgets/BgView.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/NullDataView.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/LeaseTerms.h"
#include "sites/OfficeSelectedViewController.h"
#include "sites/WorkplaceGroupList.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
constexpr const char* kCell = "Cell";
}

void OfficeListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The title comes from the lease terms of the product type in the shared booking data; an
    // unknown type sets no title.
    auto terms = LeaseTerms::forType(BookStationShareData::shareInstance().stationProductType());
    if (terms.known) setTitle(Language::text(terms.titleKey, terms.titleFallback));
    view()->setBackgroundColor(ui::Color::white());

    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    // The table ends where the bottom bar begins; both are placed from the same height - 64 -
    // kBottomBarHeight.
    listTableView_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, width, height - 64 - kBottomBarHeight));
    listTableView_->setName("listTableView");
    listTableView_->setBounces(false);
    listTableView_->setShowsVerticalScrollIndicator(false);
    listTableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    listTableView_->setRowHeight(OfficeListTableViewCell::kHeight);
    listTableView_->setDataSource(this);
    listTableView_->setDelegate(this);
    view()->addSubview(listTableView_);

    auto bar = std::make_shared<ui::View>(
        ui::Rect(0, height - 64 - kBottomBarHeight, width, kBottomBarHeight));
    bar->setBackgroundColor(ui::Color::white());
    // The button takes 280/320 of the screen width and is centered: 280 points wide on a 320-point
    // screen.
    double buttonWidth = width * 280 / 320;
    auto next = PrimaryButton::make(ui::Rect((width - buttonWidth) / 2, 2, buttonWidth, 44),
                                    Language::text("bottombutton.next.title", "Next"));
    next->setName("nextButton");
    next->addAction(ui::ControlEvent::TouchUpInside,
                    ui::weakCallback(this, &OfficeListViewController::selectNextButton));
    bar->addSubview(next);
    view()->addSubview(bar);
}

void OfficeListViewController::requestOfficeListDataWithRequestParameters(
    const nlohmann::json& parameters) {
    requestParameters_ = parameters;
    // Row keys in the count map index into this vector, so both are cleared together; until the
    // answer arrives the table has no rows.
    officeListDataArray_.clear();
    selection_.clear();
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_ORDER_GROUP_QRY", parameters,
        ui::weakCallback(this, &OfficeListViewController::didAnswer),
        logOnlyFailure("Request Error :"));
}

void OfficeListViewController::didAnswer(const RequestOperation&, QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // A refused answer leaves the list empty without the empty view; only an accepted answer that
    // keeps no groups shows it.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultList(answer);
    if (!results) {
        foundation::log("OfficeList Results is Null");
        return;
    }
    officeListDataArray_ = WorkplaceGroupList::keptGroups(
        *results, BookStationShareData::shareInstance().stationProductType());
    if (officeListDataArray_.empty()) {
        NullDataView::addNullDataViewWithPointY(0, *view(), EmptyBookingText::forCurrentBooking());
        return;
    }
    // The table exists only after viewDidLoad; an answer that arrives earlier is shown when the
    // table first loads its data.
    if (listTableView_) listTableView_->reloadData();
}

int OfficeListViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(officeListDataArray_.size());
}

double OfficeListViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return OfficeListTableViewCell::kHeight;
}

double OfficeListViewController::heightForHeader(ui::TableView&, int) {
    return 20;
}

std::shared_ptr<ui::TableViewCell> OfficeListViewController::cellForRow(ui::TableView& table,
                                                                        ui::IndexPath path) {
    auto cell = table.dequeueReusableCell(kCell, [&] {
        auto made = OfficeListTableViewCell::create(kCell);
        made->setOfficeListCellDelegate(this);
        BgView::addRoundCornerBgViewWithCellHeight(*made, OfficeListTableViewCell::kHeight);
        return made;
    });
    // A row with no entry in the map shows 0, so a reused cell never carries another row's count.
    size_t row = size_t(path.row);
    auto chosen = selection_.find(row);
    cell->setCellViewWithListCellDataDictionary(officeListDataArray_[row], path.row,
                                                chosen == selection_.end() ? 0 : chosen->second);
    return cell;
}

void OfficeListViewController::changeSelectNumber(int64_t count, int row) {
    // Negative rows are ignored because the map keys are unsigned.
    if (row < 0) return;
    // Keeping only nonzero counts lets selectNextButton treat an empty map as nothing chosen: row
    // 2 going from 1 to 0 erases its key.
    if (count != 0) {
        selection_[size_t(row)] = count;
    } else {
        selection_.erase(size_t(row));
    }
}

void OfficeListViewController::selectNextButton() {
    if (selection_.empty()) {
        MessageAlert::show(WorkplaceGroupList::kNothingChosenMessage);
        return;
    }
    // The counts stay: signed in and back here, the member taps Next again.
    if (!MenuButton::checkIsLogin(*this)) return;
    // Building the parameters can fail with a reason; it is shown in an alert and the member stays
    // on this list.
    auto parameters = WorkplaceGroupList::productInfoParameters(officeListDataArray_, selection_,
                                                                requestParameters_);
    if (!parameters) {
        MessageAlert::show(parameters.error().reason);
        return;
    }
    auto chosen = std::make_shared<OfficeSelectedViewController>();
    // The next screen gets its query before the push, the same way this screen is started.
    chosen->requestSelectedListDataWithRequestParameters(*parameters);
    if (auto navigation = navigationController()) navigation->pushViewController(chosen, true);
}
