/*
 * Shows the signed-in member's notices through a shared PagedList. viewDidLoad builds the list and
 * its table, and the list calls send for each page it wants. send posts the list query with the
 * member's id, token and paging keys. didAnswer and didFail carry that same request back, so the
 * list can place the page or mark it failed. The table reads its rows and heights straight from
 * the list's shown rows. Deleting a row posts a removal; once it is accepted, the list reloads
 * from the first page.
 */
#include "community/notices/NoticesViewController.h"

#include "community/common/GatewayList.h"
#include "community/notices/NoticesTableViewCell.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// The notices of a first or further page: the results' "messages", when a list of records.
std::optional<nlohmann::json> messagesOf(const GatewayAnswer& answer) {
    // With no result object there are no notices; didAnswer turns the nullopt into an empty page.
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results) return std::nullopt;
    return GatewayList::objects(NSNull::getObjectForKey(*results, "messages"));
}

}  // namespace

void NoticesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle(Language::text("noticespage.title", ""));

    auto& screen = ui::Screen::main();
    // The list has one tab whose next page starts at 2, and the table fills the screen below the
    // top bars. send is bound weakly, so the list's page requests stop reaching this controller
    // once it is gone.
    list = PagedList::make(
        *view(),
        {.tabs = {{.initialNextPage = 2, .firstPage = std::nullopt}},
         .area = ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight)},
        ui::weakCallback(this, &NoticesViewController::send));
    myTable = list->table;
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    // The list as it always looked: its scroll bar, no footer view.
    myTable->setShowsVerticalScrollIndicator(true);
    myTable->setTableFooterView(nullptr);

    // This list's pull controls keep their own words.
    auto header = myTable->refreshHeader();
    header->setTitle(Language::text("noticespage.refresh.pulldown"), ui::RefreshState::Idle);
    header->setTitle(Language::text("noticespage.refresh.release"), ui::RefreshState::Pulling);
    header->setTitle(Language::text("noticespage.refresh.refreshing"),
                     ui::RefreshState::Refreshing);
    auto footer = myTable->refreshFooter();
    // The footer shows no words while idle, only while loading more or when there is nothing more.
    footer->setTitle("", ui::RefreshState::Idle);
    footer->setTitle(Language::text("noticespage.refresh.loadmore"), ui::RefreshState::Refreshing);
    footer->setTitle(Language::text("noticespage.refresh.nomore"), ui::RefreshState::NoMoreData);

    myBGImageView = list->emptyPicture;
    // Nothing has come yet: the picture lies behind the list until notices do.
    myTable->setBackgroundView(myBGImageView);
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The first load runs as the header's refresh, so the list shows it is loading.
    header->beginRefreshing();
}

nlohmann::json NoticesViewController::requestBody() const {
    // user_id is always in the body, null when nobody is signed in or the profile has no id.
    // oauth_token is added only when a token exists. For a member with id 42 and token "t" the
    // body is {"user_id":42,"oauth_token":"t"}.
    nlohmann::json body = {{"user_id", nullptr}};
    if (auto info = QNLoginStatus::sharedInstance().userInfo()) {
        if (const auto* id = NSNull::getObjectForKey(*info, "user_id")) body["user_id"] = *id;
    }
    if (auto token = QNRequestManager::sharedManager().accessToken()) body["oauth_token"] = *token;
    return body;
}

void NoticesViewController::loadNewData() {
    list->reload();
}

void NoticesViewController::loadMoreData() {
    list->loadMore();
}

void NoticesViewController::send(const PagedList::Request& request) {
    // Only the first page checks sign-in; a further page is asked for as it is.
    if (request.kind == PagedListState::Kind::FirstPage &&
        !QNLoginStatus::sharedInstance().isLoggedIn()) {
        // Nothing is asked for a signed-out member; the list stays as it is.
        list->didFail(request);
        return;
    }
    nlohmann::json body = requestBody();
    // update overwrites keys of the same name, so the paging keys win over anything in the base
    // body.
    body.update(PagedListState::pagingKeys(request));
    // Both callbacks carry the request, so each answer or failure is matched to the page it was
    // for.
    QNRequestManager::sharedManager().POSTAuthSrv(
        kListService, body, ui::weakCallback(this, &NoticesViewController::didAnswer, request),
        ui::weakCallback(this, &NoticesViewController::didFail, request));
}

void NoticesViewController::didAnswer(PagedList::Request request, const RequestOperation&,
                                      QNRequestManager::Answer answer) {
    // A refused status takes didRefuse, the same path a failed first page takes in didFail.
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        list->didRefuse(request);
        return;
    }
    // An answer without a list of notice records brings none.
    list->didAnswer(request, messagesOf(answer).value_or(nlohmann::json::array()));
}

void NoticesViewController::didFail(PagedList::Request request, const RequestOperation*,
                                    const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    // A first page that never came shows the empty-state picture, as a refused one does; a
    // further page is asked again by the next pull-up.
    if (request.kind == PagedListState::Kind::FirstPage) {
        list->didRefuse(request);
    } else {
        list->didFail(request);
    }
}

int NoticesViewController::numberOfRows(ui::TableView&, int) {
    return list->shownCount();
}

std::shared_ptr<ui::TableViewCell> NoticesViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    // The factory runs only when no cell is free for reuse.
    auto cell = table.dequeueReusableCell(NoticesTableViewCell::kReuseIdentifier,
                                          [&] { return NoticesTableViewCell::create(); });
    if (const nlohmann::json* notice = list->shownRow(indexPath.row)) {
        cell->setContentWithDictionary(*notice);
    }
    return cell;
}

double NoticesViewController::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    const nlohmann::json* notice = list->shownRow(indexPath.row);
    // A row the list no longer has is measured as an empty notice, so its height comes from an
    // empty body.
    return NoticesTableViewCell::rowHeight(notice ? *notice : nlohmann::json::object());
}

bool NoticesViewController::canEditRow(ui::TableView&, ui::IndexPath) {
    return true;
}

std::string NoticesViewController::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) {
    return Language::text("noticespage.delete.title", "");
}

void NoticesViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                               ui::IndexPath indexPath) {
    // Any other style, a signed-out member or a row that is gone ends here with no request.
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) return;
    const nlohmann::json* notice = list->shownRow(indexPath.row);
    if (!notice) return;
    auto body = requestBody();
    const nlohmann::json* id = NSNull::getObjectForKey(*notice, "message_id");
    // A notice without message_id is still sent, with a null id.
    body["message_id"] = id ? *id : nlohmann::json();
    // Success goes through alwaysCallback to the static didRemove, which gets a handle to the
    // screen. Failure is only logged under the "error-----" prefix.
    QNRequestManager::sharedManager().POSTAuthSrv(
        kRemoveService, body, ui::alwaysCallback(this, &NoticesViewController::didRemove),
        logOnlyFailure("error-----"));
}

void NoticesViewController::didRemove(ui::WeakHandle<NoticesViewController> screen,
                                      const RequestOperation&, QNRequestManager::Answer answer) {
    // A refused removal shows nothing and leaves the list as it is.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    auto message = answer.resultText();
    // The gateway's result text is shown when there is one, otherwise the language text for a
    // deletion.
    MessageAlert::show(message ? *message : Language::text("noticespage.delete.success", "已删除"));
    // The alert needs no screen; the reload is asked of the screen through its handle.
    screen.call(&NoticesViewController::loadNewData);
}
