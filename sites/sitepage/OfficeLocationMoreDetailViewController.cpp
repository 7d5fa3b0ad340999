/*
 * Runs the newer site page: a header picture and a seven-row table over the site object in
 * myDict_. viewDidLoad opens both fold flags, builds the header and the table, and asks the server
 * for the site's description. The description lands in descDict_ and reloads the table. Rows 0 and
 * 1 fold and unfold through their delegates, which flip isCellOpen_ and isOpen_ and reload; the
 * row heights come from SitePageLayout using the same flags. Selecting a row records the site
 * choice and may push a booking screen chosen by SitePageBooking.
 */
#include "sites/sitepage/OfficeLocationMoreDetailViewController.h"

#include "core/cache/BookStationShareData.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/shell/MenuButton.h"
#include "core/widgets/BgView.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/sitepage/OfficeLocationAnohterMoreDetailTableViewCell.h"
#include "sites/sitepage/OfficeLocationMoreDetailTableViewCell.h"
#include "sites/sitepage/OfficeLocationMoreDetailTitleTableViewCell.h"
#include "sites/sitepage/SitePageBooking.h"
#include "sites/sitepage/SitePageLayout.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void OfficeLocationMoreDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(ui::Color::white());
    // Both rows start unfolded. heightForRow and the cells read these flags on every reload.
    isOpen_ = true;
    isCellOpen_ = true;
    // The captions are indexed by row number, and cellForRow uses the entries from row 2 on. The
    // row count from SitePageLayout has to stay within these seven entries.
    titleArray_ = {"办公位置",           "地图定位",   "预订临时工位", "预订长期开放式工位",
                   "预订长期独立办公室", "预订会议室", "预约参观"};
    descDict_ = nlohmann::json::object();
    // The header is built first, so initTableView can set it as the table's header view.
    initTableViewHeadView();
    initTableView();
    ::NavigationBar::setBackButtonTitle(*this, "");
    getDescriptionData();
}

void OfficeLocationMoreDetailViewController::initTableViewHeadView() {
    headView = OfficeLocationMoreDetailHeadView::create(
        {0, 0, ui::Screen::main().width(), SitePageLayout::kHeaderHeight});
    headView->setDataWithDictionary(myDict_);
}

void OfficeLocationMoreDetailViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The table leaves 64 points free at the bottom of the screen height.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("sitePage");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setTableHeaderView(headView);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    view()->addSubview(myTable);
}

void OfficeLocationMoreDetailViewController::getDescriptionData() {
    const auto* id = foundation::Json::member(myDict_, "project_id");
    // Without a project_id in myDict_, no description is asked and descDict_ stays an empty
    // object.
    if (!id) return;
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_WHERE_TOGO", {{"project_id", *id}},
        ui::weakCallback(this, &OfficeLocationMoreDetailViewController::didAnswerDescription),
        logOnlyFailure("error-----"));
}

void OfficeLocationMoreDetailViewController::didAnswerDescription(const RequestOperation&,
                                                                  QNRequestManager::Answer answer) {
    foundation::log("responseObject-----{}", answer.logText());
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const auto* results = ResponseHelper::getResultDict(answer);
    // Only a result object from the helper replaces descDict_. The reload then resizes row 0 to
    // the new description.
    if (!results) return;
    descDict_ = *results;
    myTable->reloadData();
}

double OfficeLocationMoreDetailViewController::rowHeight(int row) const {
    // The description is measured at screen width on every call, so row 0's height follows
    // descDict_ after each reload.
    double h = SitePageLayout::descriptionHeight(descDict_, ui::Screen::main().width());
    return SitePageLayout::rowHeight(row, isCellOpen_, isOpen_, h);
}

int OfficeLocationMoreDetailViewController::numberOfRows(ui::TableView&, int) {
    return SitePageLayout::kRowCount;
}

double OfficeLocationMoreDetailViewController::heightForRow(ui::TableView&, ui::IndexPath at) {
    return rowHeight(at.row);
}

std::shared_ptr<ui::TableViewCell> OfficeLocationMoreDetailViewController::cellForRow(
    ui::TableView& table, ui::IndexPath at) {
    // Rows 0 and 1 each have their own reuse id, and every other row shares cell3. On each dequeue
    // the delegate and the data are set before the fold state, because judgeCellIsOpen relies on
    // the frames the data call set.
    if (at.row == 0) {
        auto cell = table.dequeueReusableCell(
            "cell1", [&] { return OfficeLocationMoreDetailTitleTableViewCell::create("cell1"); });
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->cellButtonDelegate = this;
        cell->setDataWithDictionary(myDict_, descDict_);
        cell->judgeCellIsOpen(isCellOpen_);
        return cell;
    }
    if (at.row == 1) {
        auto cell = table.dequeueReusableCell(
            "cell2", [&] { return OfficeLocationMoreDetailTableViewCell::create("cell2"); });
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->imageDelegate = this;
        cell->setDataWithDictionary(myDict_);
        cell->judgeCellIsOpen(isOpen_);
        return cell;
    }
    // The round-corner background is added inside the factory, so only a newly made cell3 gets it.
    auto cell = table.dequeueReusableCell("cell3", [&] {
        auto made = std::make_shared<OfficeLocationAnohterMoreDetailTableViewCell>("cell3");
        BgView::addRoundCornerBgViewWithCellHeight(*made, SitePageLayout::kBookingRowHeight);
        return made;
    });
    // Each row picks its caption by its own number; row 2, for example, gets the third entry.
    cell->titleLable->setText(titleArray_[static_cast<size_t>(at.row)]);
    cell->titleLable->setFont(ui::Font::system(14));
    return cell;
}

void OfficeLocationMoreDetailViewController::cellButtonAction() {
    // Flips row 0's fold and reloads every row. The reload recomputes the heights and calls
    // judgeCellIsOpen with the new flag.
    isCellOpen_ = !isCellOpen_;
    myTable->reloadData();
}

void OfficeLocationMoreDetailViewController::imageButtonAction(ui::Button&) {
    // Does the same for row 1's map panel; the button passed in is not used.
    isOpen_ = !isOpen_;
    myTable->reloadData();
}

bool OfficeLocationMoreDetailViewController::checkIsLogin() {
    return MenuButton::checkIsLogin(*this);
}

void OfficeLocationMoreDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath at) {
    table.deselectRow(at, true);
    // Recorded for every row, before the login gate: the booking screens start from it.
    SitePageBooking::recordChoice(cityName_, myDict_);
    // Rows without a booking step stop here, after the choice has been recorded. A step that needs
    // sign-in stops when checkIsLogin fails.
    auto step = SitePageBooking::stepForRow(at.row);
    if (!step) return;
    if (step->needsSignIn && !checkIsLogin()) return;
    auto screen = ui::ControllerRegistry::shared().make(step->screen);
    // When the step has a product type, it goes into the shared booking data before the screen is
    // pushed.
    if (step->productType)
        BookStationShareData::shareInstance().setStationProductType(*step->productType);
    // Without a navigation controller, the screen that was made is dropped.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
