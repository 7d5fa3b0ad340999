/*
 * Lists the company's members page by page and lets an administrator change or remove them.
 * paging_ builds each reload or further-page request and turns its answer, refusal or failure into
 * an outcome. apply then uses that outcome to redraw the rows and end the pull controls. Whether
 * the viewer administers is read from the shown rows, and it decides the add button, which cell
 * class a row gets and whether a menu action runs. Menu actions run one at a time behind a
 * progress overlay and end in a fresh reload. Tapping a row pushes that member's card, and the add
 * button pushes the add form.
 */
#include "member/company/My5TMembersManagementViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/company/CompanyRole.h"
#include "member/company/MemberRequests.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/MyQNMemberNotAdminTableViewCell.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// Administrators see menu cells and others see plain cells. Each class has its own reuse
// identifier, so a dequeued cell is always of the class its branch builds.
constexpr const char* kMenuCellIdentifier = "cell";
constexpr const char* kPlainCellIdentifier = "cell0";

}  // namespace

My5TMembersManagementViewController::My5TMembersManagementViewController() {
    // isAllowScroll is set from construction; didSelectRow reads it together with the open menu.
    isAllowScroll = 1;
}

void My5TMembersManagementViewController::viewDidLoad() {
    TableViewMenu::viewDidLoad();
    tableView()->setName("membersTable");
    tableView()->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    setTitle(titleString);
    // The add button is made once and kept in addButton_; checkIsMyselfAndIsAdmin only puts it on
    // the bar or takes it off.
    addButton_ = ui::BarButtonItem::make({
        .title = Language::text(kAddTitleKey, ""),
        .style = ui::BarButtonItemStyle::Plain,
        .action = ui::weakCallback(this, &My5TMembersManagementViewController::rightButtonAction),
    });
    ::NavigationBar::setBackButtonTitle(*this, "");
    createTableViewHeaderAndFooter();
    // paging_ may hold no rows yet at this point, so showList sets the bar again after each
    // outcome that changes the rows.
    checkIsMyselfAndIsAdmin();
}

void My5TMembersManagementViewController::viewWillAppear(bool animated) {
    TableViewMenu::viewWillAppear(animated);
    // Reloading on every appearance brings in changes made on the card or the add form once they
    // are popped.
    loadNewData();
}

void My5TMembersManagementViewController::createTableViewHeaderAndFooter() {
    pullControls = PullToRefresh::attach(
        *tableView(), ui::weakCallback(this, &My5TMembersManagementViewController::loadNewData),
        ui::weakCallback(this, &My5TMembersManagementViewController::loadMoreData));
    // The list shows refreshing from the start: the first reload runs under it.
    pullControls.header->beginRefreshing();
}

bool My5TMembersManagementViewController::isAdmin() const {
    // The viewer's role is read from the rows now shown, so it can change with every reload. Every
    // admin check below follows the latest list.
    return CompanyRole::viewerAdministers(paging_.shownRows());
}

void My5TMembersManagementViewController::checkIsMyselfAndIsAdmin() {
    navigationItem().setRightBarButtonItem(isAdmin() ? addButton_ : nullptr);
}

void My5TMembersManagementViewController::loadNewData() {
    // paging_ decides what a reload asks for; send carries out whatever request it returns.
    send(paging_.reload());
}

void My5TMembersManagementViewController::loadMoreData() {
    auto request = paging_.loadMore();
    if (!request) {
        // The first page has not come yet: there is nothing to continue.
        endPullControls();
        return;
    }
    send(*request);
}

void My5TMembersManagementViewController::send(const PagedListState::Request& request) {
    auto caller = MemberRequests::Caller::current();
    if (!caller) {
        // Nobody to ask for: the request ends at once, and so does its pull.
        apply(paging_.didFail(request));
        return;
    }
    auto body = MemberRequests::list(*caller);
    // The paging keys are merged into the list body, and a key present in both takes the paging
    // value.
    body.update(PagedListState::pagingKeys(request));
    QNRequestManager::sharedManager().POSTAuthSrv(
        MemberRequests::kList, body,
        ui::weakCallback(this, &My5TMembersManagementViewController::didAnswerList, request),
        ui::weakCallback(this, &My5TMembersManagementViewController::didFailList, request));
}

void My5TMembersManagementViewController::didAnswerList(PagedListState::Request request,
                                                        const RequestOperation&,
                                                        GatewayAnswer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        // A refusal still goes through paging_ and apply, so the request is closed and its pull
        // ends.
        apply(paging_.didRefuse(request));
        return;
    }
    const auto* results = ResponseHelper::getResultDict(answer);
    const auto* members = results ? foundation::Json::list(*results, "members") : nullptr;
    // A missing result or members list is taken as an empty page, not as a failure.
    apply(paging_.didAnswer(request, members ? *members : nlohmann::json::array()));
}

void My5TMembersManagementViewController::didFailList(PagedListState::Request request,
                                                      const RequestOperation*,
                                                      const foundation::Error& error) {
    auto outcome = paging_.didFail(request);
    // A further page that did not come is asked again by the next pull, without a word.
    if (request.kind == PagedListState::Kind::MorePage) {
        foundation::log("{} error-----{}", MemberRequests::kList, error.describe());
    } else if (outcome.taken) {
        MessageAlert::showRequestFailure(MemberRequests::kList, error);
    }
    apply(outcome);
}

void My5TMembersManagementViewController::apply(PagedListState::Outcome outcome) {
    // Rows are redrawn only when paging_ reports they changed, but the pull controls are checked
    // after every outcome.
    if (outcome.rowsChanged) showList();
    endPullControls();
}

void My5TMembersManagementViewController::endPullControls() {
    const auto& [pullDown, pullUp] = pullControls;
    // Each control ends only if it is spinning and paging_ no longer waits for its kind of
    // request, so a pull stays shown while its request is still out.
    if (pullDown && pullDown->isRefreshing() && !paging_.awaitsFirstPage(0)) {
        PullToRefresh::endHeader(*tableView());
    }
    if (pullUp && pullUp->isRefreshing() && !paging_.awaitsMore(0)) {
        PullToRefresh::endFooter(*tableView());
    }
}

void My5TMembersManagementViewController::showList() {
    // Rebuilt rows start closed: a menu open before (the one just used) is open no more, and its
    // cover must not keep the list from scrolling.
    if (isEditing()) tableMenuDidHideInCell(nullptr);
    tableView()->reloadData();
    // New rows can change the viewer's role, so the add button is decided again after every
    // redraw.
    checkIsMyselfAndIsAdmin();
}

int My5TMembersManagementViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(paging_.shownRows().size());
}

double My5TMembersManagementViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> My5TMembersManagementViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    // at() throws on a row index outside the shown rows rather than reading past them.
    const auto& member = paging_.shownRows().at(static_cast<size_t>(indexPath.row));
    std::shared_ptr<ui::TableViewCell> made;
    if (isAdmin()) {
        // A row of no known kind gets no menu rather than its neighbour's.
        cellSlidingTitleArray = CompanyRole::menuTitles(member);
        // cellSlidingTitleArray holds only this row's titles and is overwritten by the next row;
        // configWithData reads it straight away.
        auto cell = table.dequeueReusableCell(kMenuCellIdentifier, [&] {
            auto made = std::make_shared<TableMenuCell>(ui::TableViewCellStyle::Default,
                                                        kMenuCellIdentifier);
            // The menu delegate is set only when a cell is first made, and reused cells keep it.
            made->setMenuActionDelegate(this);
            return made;
        });
        // The menu cell is laid out at the full screen width and the fixed row height.
        cell->configWithData(indexPath, cellSlidingTitleArray,
                             ui::Rect(0, 0, ui::Screen::main().width(), kRowHeight));
        cell->setDataWithDictionary(member);
        made = cell;
    } else {
        auto cell = table.dequeueReusableCell(kPlainCellIdentifier, [&] {
            auto made = std::make_shared<MyQNMemberNotAdminTableViewCell>(
                ui::TableViewCellStyle::Default, kPlainCellIdentifier);
            return made;
        });
        cell->setDataWithDictionary(member);
        made = cell;
    }
    made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return made;
}

void My5TMembersManagementViewController::didSelectRow(ui::TableView& table,
                                                       ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    bool admin = isAdmin();
    // While an administrator has a row menu open and isAllowScroll is set, a row tap opens no
    // card.
    if (admin && isEditing() && isAllowScroll) return;
    const auto& rows = paging_.shownRows();
    // A row index outside the current rows does nothing.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= rows.size()) return;
    auto detail = std::make_shared<My5TMemberManagementDetailViewController>();
    // The record and the role are set before the push, because the card's viewDidLoad reads both.
    detail->myDict = rows.at(static_cast<size_t>(indexPath.row));
    detail->isAdmin = admin;
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void My5TMembersManagementViewController::rightButtonAction() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<My5TAddMembersViewController>(), true);
    }
}

void My5TMembersManagementViewController::menuChooseIndex(int row, int menuIndexNum) {
    // Only the Remove action's value counts as removal; every other index is taken as a level
    // change.
    bool removal = menuIndexNum == static_cast<int>(CompanyRole::MenuAction::Remove);
    if (!isAdmin()) {
        // A non-administrator gets a message matching the action chosen, and nothing is sent.
        MessageAlert::show(removal ? kNotAdminRemoveMessage : kNotAdminChangeMessage);
        return;
    }
    // One action at a time: its overlay covers the list, and a tap that slipped through waits.
    if (actionOverlay_) return;
    const auto& rows = paging_.shownRows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    const auto& member = rows.at(static_cast<size_t>(row));
    // An index beyond this member's own menu is ignored, so with one title, index 1 does nothing.
    // A negative index converts to a huge unsigned value and is ignored too.
    if (CompanyRole::menuTitles(member).size() <= static_cast<size_t>(menuIndexNum)) return;
    if (removal) {
        removeMember(member);
    } else {
        changeLevel(member);
    }
}

void My5TMembersManagementViewController::removeMember(const nlohmann::json& member) {
    auto caller = MemberRequests::Caller::current();
    // Without a caller no overlay is shown and actionOverlay_ stays empty, so the next menu tap is
    // not blocked.
    if (!caller) return;
    // The overlay is stored before the request. That stored overlay is what makes menuChooseIndex
    // turn away further actions until endAction clears it.
    actionOverlay_ = ui::ProgressHUD::show(view());
    QNRequestManager::sharedManager().POSTAuthSrv(
        MemberRequests::kRemove, MemberRequests::removal(*caller, member),
        ui::alwaysCallback(this, &My5TMembersManagementViewController::didAnswerRemoval),
        ui::weakCallback(this, &My5TMembersManagementViewController::didFailAction));
}

void My5TMembersManagementViewController::changeLevel(const nlohmann::json& member) {
    auto caller = MemberRequests::Caller::current();
    if (!caller) return;
    // member_level keeps the level being requested, as toggledLevel derives it from the record.
    member_level = CompanyRole::toggledLevel(member);
    auto myself = foundation::Json::text(member, "is_myself");
    // The result is announced only when the record's is_myself is exactly Y or N; any other value
    // changes the level silently.
    bool announce = myself == "Y" || myself == "N";
    actionOverlay_ = ui::ProgressHUD::show(view());
    QNRequestManager::sharedManager().POSTAuthSrv(
        MemberRequests::kAddChange, MemberRequests::levelChange(*caller, member, member_level),
        ui::alwaysCallback(this, &My5TMembersManagementViewController::didAnswerLevelChange,
                           member_level, announce),
        ui::weakCallback(this, &My5TMembersManagementViewController::didFailAction));
}

void My5TMembersManagementViewController::endAction() {
    // Clearing actionOverlay_ is what lets the next menu action through.
    if (actionOverlay_) actionOverlay_->hide(true);
    actionOverlay_ = nullptr;
}

void My5TMembersManagementViewController::didAnswerRemoval(Handle screen, const RequestOperation&,
                                                           GatewayAnswer answer) {
    // The overlay ends before the status is read, so a refused removal also frees the list, with
    // no message from this handler.
    screen.call(&My5TMembersManagementViewController::endAction);
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    screen.call(&My5TMembersManagementViewController::showChange);
}

void My5TMembersManagementViewController::didAnswerLevelChange(Handle screen,
                                                               const std::string& level,
                                                               bool announce,
                                                               const RequestOperation&,
                                                               GatewayAnswer answer) {
    screen.call(&My5TMembersManagementViewController::endAction);
    // A refusal shows the answer's own error text from this static handler, whether or not the
    // screen is still there.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        MessageAlert::show(answer.errorText());
        return;
    }
    screen.call(&My5TMembersManagementViewController::showChange);
    if (announce) {
        // Level "1" announces the made-administrator message, and any other level announces the
        // other one.
        MessageAlert::show(level == "1" ? kMadeAdministratorMessage : kUnmadeAdministratorMessage);
    }
}

void My5TMembersManagementViewController::showChange() {
    isTouch = true;
    // The menu used closes: its cover would otherwise keep the list from every touch.
    hideMenuActive(true);
    // The reload fetches the changed role or the removed row from the gateway instead of editing
    // the rows in place.
    loadNewData();
}

void My5TMembersManagementViewController::didFailAction(const RequestOperation*,
                                                        const foundation::Error& error) {
    // A failed action only frees the list and logs the error; unlike a failed reload, it shows no
    // alert.
    endAction();
    foundation::log("member action error-----{}", error.describe());
}
