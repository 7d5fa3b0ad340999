/*
 * Drives the headlines list. viewDidLoad builds a table under the top bars with pull-to-refresh,
 * starts the first load and adds the search bar button. Each load shows an overlay, which its
 * callback hides; the callback also ends the header refresh. It then either replaces dataSource
 * and reloads, or sets the empty-state picture as the table's background view. Tapping a row opens
 * HeadlinesDetailViewController with that row's record; the bar button pushes a new search screen.
 */
#include "community/headlines/HeadlinesViewController.h"

#include "community/common/GatewayList.h"
#include "community/headlines/HeadLinesTableViewCell.h"
#include "community/headlines/HeadlinesDetailViewController.h"
#include "community/headlines/HeadlinesSearchViewController.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void HeadlinesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle("Quorin头条");
    MenuButton::addMenuButton(*this);

    auto& screen = ui::Screen::main();
    ui::Rect area(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight);
    myTable = std::make_shared<ui::TableView>(area);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setName("myTable");
    // A pull down calls loadNewData, the same call as the first load; a pull up calls
    // loadMoreData.
    PullToRefresh::attach(*myTable, ui::weakCallback(this, &HeadlinesViewController::loadNewData),
                          ui::weakCallback(this, &HeadlinesViewController::loadMoreData));
    view()->addSubview(myTable);

    loadNewData();

    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .image = ui::Image::named("btn_query_icon"),
        .action = ui::weakCallback(this, &HeadlinesViewController::rightButtonAction),
    }));

    // Kept for when a load finds nothing: then it is the list's background, behind any rows.
    myBGImageView = CustomBGImageView::create(area);
}

void HeadlinesViewController::showEmptyBackground(bool shown) {
    // The same picture object is reused on every load; nullptr takes it out of the table.
    myTable->setBackgroundView(shown ? myBGImageView : nullptr);
}

void HeadlinesViewController::loadNewData() {
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        kService, nullptr, ui::weakCallback(this, &HeadlinesViewController::didAnswer, overlay),
        ui::weakCallback(this, &HeadlinesViewController::didFail, overlay));
}

void HeadlinesViewController::didAnswer(const std::shared_ptr<ui::ProgressHUD>& overlay,
                                        const RequestOperation&, QNRequestManager::Answer answer) {
    overlay->hide(true);
    // The header is ended on success, refusal and failure alike, so the pull-down spinner stops
    // however the load ends.
    PullToRefresh::endHeader(*myTable);
    bool accepted = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer);
    // When the status is refused, GatewayList is never consulted.
    auto list =
        accepted ? GatewayList::objects(ResponseHelper::getResultList(answer)) : std::nullopt;
    if (!list) {
        // The rows shown stay; the picture says there is nothing new.
        showEmptyBackground(true);
        return;
    }
    // The picture is removed before the reload, so new rows never sit over it.
    showEmptyBackground(false);
    dataSource = std::move(*list);
    myTable->reloadData();
}

void HeadlinesViewController::didFail(const std::shared_ptr<ui::ProgressHUD>& overlay,
                                      const RequestOperation*, const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
    PullToRefresh::endHeader(*myTable);
    // Unlike a refusal, a failed transfer clears the rows, so the picture shows alone.
    dataSource = nlohmann::json::array();
    showEmptyBackground(true);
    myTable->reloadData();
}

void HeadlinesViewController::loadMoreData() {
    foundation::log("上拉");
    // The one answer is the whole list: nothing more to ask for.
    PullToRefresh::endFooter(*myTable);
}

void HeadlinesViewController::rightButtonAction() {
    if (auto navigation = navigationController()) {
        // A new search controller is made on each tap, so no earlier search results carry over.
        navigation->pushViewController(std::make_shared<HeadlinesSearchViewController>(), true);
    }
}

int HeadlinesViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> HeadlinesViewController::cellForRow(ui::TableView& table,
                                                                       ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(HeadLinesTableViewCell::kReuseIdentifier,
                                          [&] { return HeadLinesTableViewCell::create(); });
    // The row is below dataSource.size() because numberOfRows returns that size.
    cell->setDataWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

double HeadlinesViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return 76;
}

double HeadlinesViewController::heightForHeader(ui::TableView&, int) {
    // A 12-point gap is asked for above each section's rows.
    return 12;
}

void HeadlinesViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto detail = std::make_shared<HeadlinesDetailViewController>();
    detail->setMyDict(dataSource[static_cast<size_t>(indexPath.row)]);
    // Without a navigation controller, a tap only deselects the row.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
