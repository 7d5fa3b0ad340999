/*
 * Builds the change-of-phone screen as a two-row table of ChangePhoneTableCell rows and handles
 * their buttons as their delegate. Row 0's button stores the typed number in nowEnterPhoneNum and
 * asks the open service for a code. Row 1's button checks that a number was stored, builds the
 * change from the member's info, that number, row 1's code and the current language, and posts it
 * to the authenticated service under a progress overlay. Both outcomes go to static handlers that
 * hide the overlay they were handed; an answer is passed to SignOutAfterChange with a pop to the
 * root.
 */
#include "core/account/ChangePhoneViewController.h"

#include "core/account/PhoneChangeCheck.h"
#include "core/account/SignOutAfterChange.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {
constexpr const char* kCellIdentifier = "phoneCell";
}  // namespace

void ChangePhoneViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("更换绑定手机");
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());
    setUpPhoneTable();
}

void ChangePhoneViewController::loadQNTableViewData() {
    // Row 0 holds the number and row 1 the code; selectedCellButtonInCellRow and each cell's
    // button check rely on this order.
    cellDataArray = {
        {{"Placeholder", Language::text("hint.phone_num", "phone num")},
         {"ImageName", "img_phone_icom_black"},
         {"ButtonTitel", Language::text("button.verification_code", "verif code")}},
        {{"Placeholder", Language::text("hint.verification_code", "verifi code")},
         {"ImageName", "img_securitycode_black"},
         {"ButtonTitel", "确定"}},
    };
}

void ChangePhoneViewController::setUpPhoneTable() {
    loadQNTableViewData();
    auto& screen = ui::Screen::main();
    changePhoneTable = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    changePhoneTable->setName("changePhoneTable");
    changePhoneTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                          ui::AutoresizingFlexibleHeight);
    changePhoneTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    changePhoneTable->setShowsVerticalScrollIndicator(false);
    changePhoneTable->setShowsHorizontalScrollIndicator(false);
    changePhoneTable->setBounces(false);
    changePhoneTable->setDataSource(this);
    changePhoneTable->setDelegate(this);
    view()->addSubview(changePhoneTable);
}

int ChangePhoneViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(cellDataArray.size());
}

std::shared_ptr<ui::TableViewCell> ChangePhoneViewController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath indexPath) {
    // The delegate is set only when a cell is made; reused cells come from this same table and
    // keep it.
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = ChangePhoneTableCell::load();
        made->setDelegate(this);
        return made;
    });
    int row = indexPath.row;
    const auto& data = cellDataArray[static_cast<size_t>(row)];
    cell->changeTextFiled->setPlaceholder(data.at("Placeholder"));
    cell->changeTextFiled->setName("changeTextFiled" + std::to_string(row));
    cell->cellButton->setTitle(data.at("ButtonTitel"));
    cell->cellButton->setName("cellButton" + std::to_string(row));
    cell->cellImageView->setImage(ui::Image::named(data.at("ImageName")));
    // Must be set on every pass, because the cell's button check and its countdown go by this row.
    cell->cellRow = row;
    return cell;
}

std::string ChangePhoneViewController::getCellChangeTextFiledWithCellRow(int row) {
    auto cell = std::dynamic_pointer_cast<ChangePhoneTableCell>(
        changePhoneTable->cellForRowAtIndexPath({0, row}));
    return cell ? cell->changeTextFiled->text() : std::string();
}

void ChangePhoneViewController::selectedCellButtonInCellRow(int row) {
    if (row == 0) {
        // The number is taken when the code is asked for, not at confirmation, so editing row 0
        // afterwards doesn't change the number sent with the change.
        nowEnterPhoneNum = getCellChangeTextFiledWithCellRow(0);
        requestVerifyCode();
    } else if (row == 1) {
        // Any other row number is ignored.
        commitPhoneNumberChange();
    }
}

void ChangePhoneViewController::requestVerifyCode() {
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_GET_CODE", {{"account", nowEnterPhoneNum.value_or("")}},
        [](const RequestOperation&, QNRequestManager::Answer answer) {
            // No text of the answer: a gateway may echo the code anywhere in it.
            foundation::log("QN_APP_GET_CODE answered, {}",
                            ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)
                                ? "accepted"
                                : "refused");
        },
        logOnlyFailure("QN_APP_GET_CODE error-----"));
}

void ChangePhoneViewController::commitPhoneNumberChange() {
    // For example, confirming before any code was asked for leaves nowEnterPhoneNum empty, and the
    // phone message shows.
    if (auto problem = PhoneChangeCheck::changeProblem(nowEnterPhoneNum)) {
        MessageAlert::show(*problem);
        return;
    }
    auto parameters = PhoneChangeCheck::changeParameters(
        QNLoginStatus::sharedInstance().userInfo(), *nowEnterPhoneNum,
        getCellChangeTextFiledWithCellRow(1), Language::getLanguage());
    // Each request gets its own overlay, handed to both handlers, so the right one is hidden even
    // after the screen is gone.
    auto overlay = ui::ProgressHUD::show(view());
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_USERINFO_CHANGE", parameters,
        ui::alwaysCallback(this, &ChangePhoneViewController::didAnswerChange, overlay),
        ui::alwaysCallback(this, &ChangePhoneViewController::didFailChange, overlay));
}

void ChangePhoneViewController::didAnswerChange(ui::WeakHandle<ChangePhoneViewController> screen,
                                                std::shared_ptr<ui::ProgressHUD> overlay,
                                                const RequestOperation&,
                                                QNRequestManager::Answer answer) {
    // The overlay is hidden before SignOutAfterChange shows the answer's alert.
    overlay->hide(false);
    SignOutAfterChange::tell(answer, screen.callback(&ChangePhoneViewController::popToRoot));
}

void ChangePhoneViewController::didFailChange(ui::WeakHandle<ChangePhoneViewController>,
                                              std::shared_ptr<ui::ProgressHUD> overlay,
                                              const RequestOperation*,
                                              const foundation::Error& error) {
    // The failure path hides its overlay the same way before the request-failure alert.
    overlay->hide(false);
    MessageAlert::showRequestFailure("ChangePhoneViewController", error);
}

void ChangePhoneViewController::popToRoot() {
    // Without a navigation controller nothing happens.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
