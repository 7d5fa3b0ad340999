#include "community/notices/NoticesViewController.h"

#include "community/common/GatewayList.h"
#include "community/notices/NoticesTableViewCell.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/shell/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// The notices of a first or further page: "results"."messages", when it is a list of records.
std::optional<nlohmann::json> messagesOf(const nlohmann::json& answer) {
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results || !results->is_object()) return std::nullopt;
    return GatewayList::objects(NSNull::getObjectForKey(*results, "messages"));
}

}  // namespace

NoticesViewController::~NoticesViewController() {
    if (myTable) {
        myTable->setDataSource(nullptr);
        myTable->setDelegate(nullptr);
    }
}

void NoticesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle(Language::text("noticespage.title", ""));
    dataSource = nlohmann::json::array();

    auto& screen = ui::Screen::main();
    myTable = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setName("myTable");
    view()->addSubview(myTable);

    auto header = ui::RefreshHeader::make(ui::weakCallback(this, &NoticesViewController::loadNewData));
    header->setTitle("Pull down to refresh", ui::RefreshState::Idle);
    header->setTitle("Release to refresh", ui::RefreshState::Pulling);
    header->setTitle("Loading ...", ui::RefreshState::Refreshing);
    myTable->setRefreshHeader(header);
    auto footer = ui::RefreshFooter::make(ui::weakCallback(this, &NoticesViewController::loadMoreData));
    footer->setTitle("", ui::RefreshState::Idle);
    footer->setTitle("Loading more ...", ui::RefreshState::Refreshing);
    footer->setTitle("No more data", ui::RefreshState::NoMoreData);
    myTable->setRefreshFooter(footer);

    myBGImageView = CustomBGImageView::create(myTable->frame());
    view()->addSubview(myBGImageView);
    showBackground(true);
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The first load runs as the header's refresh, so the list shows it is loading.
    header->beginRefreshing();
}

nlohmann::json NoticesViewController::requestBody() const {
    nlohmann::json body = {{"user_id", nullptr}};
    if (auto info = QNLoginStatus::sharedInstance().userInfo()) {
        if (const auto* id = NSNull::getObjectForKey(*info, "user_id")) body["user_id"] = *id;
    }
    if (auto token = QNRequestManager::sharedManager().accessToken()) body["oauth_token"] = *token;
    return body;
}

void NoticesViewController::showBackground(bool shown) {
    myBGImageView->setAlpha(shown ? 1 : 0);
}

void NoticesViewController::endHeaderRefresh() {
    if (auto header = myTable->refreshHeader()) header->endRefreshing();
}

void NoticesViewController::endFooterRefresh() {
    if (auto footer = myTable->refreshFooter()) footer->endRefreshing();
}

void NoticesViewController::loadNewData() {
    auto body = paging_.firstPage(requestBody());
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) {
        endHeaderRefresh();
        return;
    }
    QNRequestManager::sharedManager().POSTAuthSrv(
        kListService, body, ui::weakCallback(this, &NoticesViewController::didLoadFirstPage),
        ui::weakCallback(this, &NoticesViewController::didFailFirstPage));
}

void NoticesViewController::didLoadFirstPage(const RequestOperation&,
                                             QNRequestManager::Answer answer) {
    endHeaderRefresh();
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        showBackground(true);
        return;
    }
    auto messages = messagesOf(*answer);
    if (!messages || messages->empty()) {
        // The old rows stay behind the picture.
        showBackground(true);
        return;
    }
    showBackground(false);
    dataSource = std::move(*messages);
    myTable->reloadData();
}

void NoticesViewController::didFailFirstPage(const RequestOperation*,
                                             const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    endHeaderRefresh();
    showBackground(true);
}

void NoticesViewController::loadMoreData() {
    QNRequestManager::sharedManager().POSTAuthSrv(
        kListService, paging_.nextPage(requestBody()),
        ui::weakCallback(this, &NoticesViewController::didLoadMore),
        ui::weakCallback(this, &NoticesViewController::didFailMore));
}

void NoticesViewController::didLoadMore(const RequestOperation&, QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        endFooterRefresh();
        return;
    }
    endFooterRefresh();
    auto messages = messagesOf(*answer);
    if (messages && !messages->empty()) {
        for (auto& notice : *messages) dataSource.push_back(std::move(notice));
        showBackground(false);
        myTable->reloadData();
        return;
    }
    showBackground(dataSource.empty());
}

void NoticesViewController::didFailMore(const RequestOperation*, const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    endFooterRefresh();
}

int NoticesViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> NoticesViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<NoticesTableViewCell>(
        table.dequeueReusableCell(NoticesTableViewCell::kReuseIdentifier));
    if (!cell) cell = NoticesTableViewCell::create();
    cell->setContentWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

double NoticesViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    return NoticesTableViewCell::rowHeight(dataSource[static_cast<size_t>(indexPath.row)]);
}

bool NoticesViewController::canEditRow(ui::TableView&, ui::IndexPath) {
    return true;
}

std::string NoticesViewController::titleForDeleteConfirmationButton(ui::TableView&,
                                                                     ui::IndexPath) {
    return Language::text("noticespage.delete.title", "");
}

void NoticesViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                               ui::IndexPath indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) return;
    size_t row = static_cast<size_t>(indexPath.row);
    if (row >= dataSource.size()) return;
    auto body = requestBody();
    const nlohmann::json* id = NSNull::getObjectForKey(dataSource[row], "message_id");
    body["message_id"] = id ? *id : nlohmann::json();
    QNRequestManager::sharedManager().POSTAuthSrv(
        kRemoveService, body, ui::weakCallback(this, &NoticesViewController::didRemove),
        [](const RequestOperation*, const foundation::Error& error) {
            foundation::log("error-----{}", error.describe());
        });
}

void NoticesViewController::didRemove(const RequestOperation&, QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    auto message = foundation::Json::text(*answer, "results");
    ui::AlertView::make({
                            .message = message ? *message
                                               : Language::text("noticespage.delete.success",
                                                                "已删除"),
                            .cancelButton = "OK",
                        })
        ->show();
    loadNewData();
}
