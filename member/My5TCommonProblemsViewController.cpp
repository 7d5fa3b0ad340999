/*
 * Shows the FAQ as a table fed by paged POSTs to QN_APP_FAQ, with pull-down reload and pull-up
 * load-more attached through PullControls. Every request carries a FaqPaging ticket bound into its
 * callbacks. Each handler first ends its pull control, then drops answers whose ticket paging_ no
 * longer reports as current. A reload replaces dataSource and a further page appends to it, and
 * the table's row count and cells read that JSON array by row index. The background image goes
 * behind the table when a reload fails or brings no entries, and is removed once entries arrive.
 */
#include "member/My5TCommonProblemsViewController.h"

#include "core/language/Language.h"
#include "core/widgets/MessageAlert.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/common/PullControls.h"
#include "member/faq/My5TCommonProblemsDetailViewController.h"
#include "member/faq/My5TCommonProblemsTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

// Reuse identifier shared by the dequeue and the new-cell path in cellForRow, so created cells are
// found again on later dequeues.
constexpr const char* kCellIdentifier = "cell";

// True only for a present answer whose "status" text is "Y"; a missing answer counts as a failure.
bool statusIsY(const QNRequestManager::Answer& answer) {
    return answer && Json::text(*answer, "status") == "Y";
}

// The entries of a page: "results" "faqs", none when the answer has no such list.
const nlohmann::json* faqsOf(const nlohmann::json& answer) {
    // Null when Json::object finds no "results", so the caller treats the page as having no
    // entries.
    const nlohmann::json* results = Json::object(answer, "results");
    return results ? Json::list(*results, "faqs") : nullptr;
}

// Shows the answer's errorCode as label text, or an empty message when the answer or the code is
// missing; the alert appears in every case.
void showErrorCode(const QNRequestManager::Answer& answer) {
    const nlohmann::json* code = answer ? Json::member(*answer, "errorCode") : nullptr;
    MessageAlert::show(code ? Json::labelText(*code) : "");
}

}  // namespace

// Detaches the table's data source and delegate so a table that outlives this controller cannot
// call back into it.
My5TCommonProblemsViewController::~My5TCommonProblemsViewController() {
    if (myTable) {
        myTable->setDataSource(nullptr);
        myTable->setDelegate(nullptr);
    }
}

void My5TCommonProblemsViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text(kTitleKey, ""));
    // Starts empty so numberOfRows reports zero until the first reload is answered.
    dataSource = nlohmann::json::array();
    // initTableView must run before beginRefreshing below, which dereferences myTable.
    initTableView();
    createBackgroundImage();
    // The first load runs as the list first shows.
    myTable->refreshHeader()->beginRefreshing();
}

void My5TCommonProblemsViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // Height leaves 64 points for the bars above; e.g. a 568-high screen gives a 504-high table,
    // and autoresizing then follows the view.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("faqList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setRowHeight(80);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The pull-down header runs loadNewData and the pull-up footer runs loadMoreData.
    PullControls::attach(*myTable,
                         ui::weakCallback(this, &My5TCommonProblemsViewController::loadNewData),
                         ui::weakCallback(this, &My5TCommonProblemsViewController::loadMoreData));
    view()->addSubview(myTable);
}

void My5TCommonProblemsViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // Same frame as the table; it is only ever used as the table's background view, set by the
    // answer handlers.
    myBGImageView = CustomBGImageView::create({0, 0, w, h - 64});
}

void My5TCommonProblemsViewController::loadNewData() {
    // paging_.reload gives the body for the first page and fills the ticket, which is bound into
    // both callbacks so the answer can be matched to this request.
    FaqPaging::Ticket ticket;
    nlohmann::json body = paging_.reload(ticket);
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_FAQ", body,
        ui::weakCallback(this, &My5TCommonProblemsViewController::didAnswerReload, ticket),
        ui::weakCallback(this, &My5TCommonProblemsViewController::didFailReload, ticket));
}

void My5TCommonProblemsViewController::didAnswerReload(FaqPaging::Ticket ticket,
                                                       const RequestOperation&,
                                                       QNRequestManager::Answer answer) {
    // The header is ended before the currency check so the spinner stops even for a stale answer.
    PullControls::endHeader(*myTable);
    if (!paging_.isCurrent(ticket)) return;
    // On a non-Y status the rows already shown stay, the background image goes behind them, and
    // the error alert follows.
    if (!statusIsY(answer)) {
        myTable->setBackgroundView(myBGImageView);
        showErrorCode(answer);
        return;
    }
    const nlohmann::json* faqs = faqsOf(*answer);
    if (!faqs || faqs->empty()) {
        // The rows shown stay; the picture goes behind them.
        myTable->setBackgroundView(myBGImageView);
        return;
    }
    // Entries arrived: the background is removed and the whole list is replaced by this first
    // page.
    myTable->setBackgroundView(nullptr);
    dataSource = *faqs;
    myTable->reloadData();
}

void My5TCommonProblemsViewController::didFailReload(FaqPaging::Ticket ticket,
                                                     const RequestOperation*,
                                                     const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    PullControls::endHeader(*myTable);
    // Only a current reload shows the background; a stale failure just stops the spinner.
    if (paging_.isCurrent(ticket)) myTable->setBackgroundView(myBGImageView);
}

void My5TCommonProblemsViewController::loadMoreData() {
    FaqPaging::Ticket ticket;
    // Same ticket scheme as loadNewData, but loadMore gives the body for the next page.
    nlohmann::json body = paging_.loadMore(ticket);
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_FAQ", body,
        ui::weakCallback(this, &My5TCommonProblemsViewController::didAnswerMore, ticket),
        ui::weakCallback(this, &My5TCommonProblemsViewController::didFailMore, ticket));
}

void My5TCommonProblemsViewController::didAnswerMore(FaqPaging::Ticket ticket,
                                                     const RequestOperation&,
                                                     QNRequestManager::Answer answer) {
    PullControls::endFooter(*myTable);
    // A page asked before the latest reload would land after the wrong first page.
    if (!paging_.isCurrent(ticket)) return;
    // pageAnswered is reached only after a Y status, so a failed page is never recorded as
    // answered.
    if (!statusIsY(answer)) {
        showErrorCode(answer);
        return;
    }
    // Recorded before the empty check, so an empty page still counts as answered.
    paging_.pageAnswered(ticket);
    const nlohmann::json* faqs = faqsOf(*answer);
    if (!faqs || faqs->empty()) return;
    myTable->setBackgroundView(nullptr);
    // Appends in the answer's order after the existing rows; e.g. 20 shown plus 10 new gives 30
    // rows.
    for (const auto& entry : *faqs) dataSource.push_back(entry);
    myTable->reloadData();
}

void My5TCommonProblemsViewController::didFailMore(FaqPaging::Ticket, const RequestOperation*,
                                                   const foundation::Error& error) {
    // A failed page only ends the footer; its ticket is not checked and nothing is shown to the
    // user.
    foundation::log("error-----{}", error.describe());
    PullControls::endFooter(*myTable);
}

int My5TCommonProblemsViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> My5TCommonProblemsViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    // A dequeued cell of another class casts to null and is replaced by a new one.
    auto cell = std::dynamic_pointer_cast<My5TCommonProblemsTableViewCell>(
        table.dequeueReusableCell(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<My5TCommonProblemsTableViewCell>(ui::TableViewCellStyle::Default,
                                                                 kCellIdentifier);
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The row index goes straight into dataSource; reloadData follows every change to it, so row
    // count and indices match.
    cell->setDataWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void My5TCommonProblemsViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    // Without a navigation controller the tap does nothing beyond the deselect.
    if (!navigation) return;
    auto detail = std::make_shared<My5TCommonProblemsDetailViewController>();
    // The detail screen is given the selected row's entry before it is pushed.
    detail->myDict = dataSource[static_cast<size_t>(indexPath.row)];
    navigation->pushViewController(detail, true);
}
