/*
 * Shows one member's record as a card and, when allowed, removes that member from the company. The
 * remove button is built on load and dropped again unless offersRemoval allows it. Tapping it asks
 * for confirmation, and OK runs removeUser. removing_ is set before the request and cleared on
 * refusal or failure, so only one removal is in flight at a time. On success the card takes itself
 * off the navigation stack.
 */
#include "member/company/My5TMemberManagementDetailViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/company/CompanyRole.h"
#include "member/company/MemberRequests.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

bool My5TMemberManagementDetailViewController::offersRemoval(bool isAdmin,
                                                             const nlohmann::json& member) {
    // The role test runs on the record itself. A non-administrator sees no button on any row, and
    // an administrator loses it only on the row kindOf marks as their own administrator row.
    return isAdmin && CompanyRole::kindOf(member) != CompanyRole::RowKind::OwnAdministrator;
}

void My5TMemberManagementDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(foundation::Json::labelText(myDict, "member_name"));
    ::NavigationBar::setBackButtonTitle(*this, "");
    initRightButton();
    // initRightButton always builds the button, so this line alone decides through offersRemoval
    // whether it stays.
    if (!offersRemoval(isAdmin, myDict)) navigationItem().setRightBarButtonItem(nullptr);
    initDetailView();
}

void My5TMemberManagementDetailViewController::initRightButton() {
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .title = Language::text(kRemoveTitleKey, ""),
        .style = ui::BarButtonItemStyle::Plain,
        .action =
            ui::weakCallback(this, &My5TMemberManagementDetailViewController::rightButtonAction),
    }));
}

void My5TMemberManagementDetailViewController::initDetailView() {
    auto& screen = ui::Screen::main();
    // The card takes the full screen width and the screen height minus the top bars.
    detailView = My5TMembersManagementDetailView::create(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    detailView->bgImageView->setImage(ui::Image::named("img_logo"));
    detailView->setDataWithDictionary(myDict);
    view()->addSubview(detailView);
}

void My5TMemberManagementDetailViewController::rightButtonAction() {
    if (removing_) return;
    MessageAlert::show(
        Language::text(kConfirmKey, ""),
        {.button = Language::text("homepage.button.ok", ""),
         .onOk = ui::weakCallback(this, &My5TMemberManagementDetailViewController::removeUser),
         .cancelButton = Language::text("homepage.button.cancel", ""),
         .onCancel = [] { foundation::log("member removal cancelled"); }});
}

void My5TMemberManagementDetailViewController::removeUser() {
    // A second confirmation shown before the first removal answered sends nothing more.
    if (removing_) return;
    auto caller = MemberRequests::Caller::current();
    // Without a current caller nothing is sent and removing_ stays clear, so a later confirmation
    // can try again.
    if (!caller) return;
    removing_ = true;
    // Both handlers are bound with alwaysCallback and reach the card only through a weak handle
    // with card.call, so they still run after the card has gone.
    QNRequestManager::sharedManager().POSTAuthSrv(
        MemberRequests::kRemove, MemberRequests::removal(*caller, myDict),
        ui::alwaysCallback(this, &My5TMemberManagementDetailViewController::didAnswerRemoval),
        ui::alwaysCallback(this, &My5TMemberManagementDetailViewController::didFailRemoval));
}

void My5TMemberManagementDetailViewController::didAnswerRemoval(
    ui::WeakHandle<My5TMemberManagementDetailViewController> card, const RequestOperation&,
    GatewayAnswer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        card.call(&My5TMemberManagementDetailViewController::removalEnded);
        return;
    }
    // removing_ is not cleared on acceptance, so taps during the pop animation send nothing.
    card.call(&My5TMemberManagementDetailViewController::leave);
}

void My5TMemberManagementDetailViewController::leave() {
    // Removed: the card stays closed to further taps while it slides away.
    if (auto navigation = navigationController())
        navigation->removeViewController(shared_from_this(), true);
}

void My5TMemberManagementDetailViewController::didFailRemoval(
    ui::WeakHandle<My5TMemberManagementDetailViewController> card, const RequestOperation*,
    const foundation::Error& error) {
    card.call(&My5TMemberManagementDetailViewController::removalEnded);
    // The failure alert is shown from this static handler, not through the handle, so it appears
    // even when the card has gone.
    MessageAlert::showRequestFailure(MemberRequests::kRemove, error);
}
