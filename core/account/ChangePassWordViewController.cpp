/*
 * Builds the change-of-password screen as a three-row table of password fields, with a submit
 * button in its footer. The button reads each row's field and passes the new password and its
 * confirmation to PasswordChangeCheck. It then posts PasswordChangeCheck's parameters, built from
 * the logged-in member's info, to the authenticated service. The answer goes to a static handler
 * that holds only a weak handle to the screen; that handler gives it to SignOutAfterChange, with a
 * pop to the root as the follow-up.
 */
#include "core/account/ChangePassWordViewController.h"

#include "core/account/ChangePasswordCell.h"
#include "core/account/PasswordChangeCheck.h"
#include "core/account/SignOutAfterChange.h"
#include "core/alerts/MessageAlert.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {
constexpr const char* kCellIdentifier = "passwordCell";
}  // namespace

void ChangePassWordViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("修改密码");
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());
    setUpPasswordTable();
}

void ChangePassWordViewController::loadQNTableViewData() {
    // The row order is fixed: changePassword reads row 0 as the old password, row 1 as the new one
    // and row 2 as the confirmation, so reordering these entries changes what gets sent.
    cellDataArray = {
        {{"Placeholder", Language::text("hint.input_password", "password")},
         {"ImageName", "img_old_passwrod_icon_black"},
         {"ButtonTitel", ""}},
        {{"Placeholder", Language::text("hint.password", "")},
         {"ImageName", "img_new_passwrod_icon_black"},
         {"ButtonTitel", ""}},
        {{"Placeholder", Language::text("password_confirm", "confirm password")},
         {"ImageName", "img_new_passwrod_icon_black"},
         {"ButtonTitel", ""}},
    };
}

void ChangePassWordViewController::setUpPasswordTable() {
    // The row data must be in place before the table gets its data source, because numberOfRows
    // counts cellDataArray.
    loadQNTableViewData();
    auto& screen = ui::Screen::main();
    passwordTable = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    passwordTable->setName("passwordTable");
    passwordTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                       ui::AutoresizingFlexibleHeight);
    passwordTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    passwordTable->setShowsVerticalScrollIndicator(false);
    passwordTable->setShowsHorizontalScrollIndicator(false);
    passwordTable->setBounces(false);
    passwordTable->setDataSource(this);
    passwordTable->setDelegate(this);
    view()->addSubview(passwordTable);
    // Needs passwordTable, so it can only run after the table is made.
    addTableFooterView();
}

void ChangePassWordViewController::addTableFooterView() {
    double width = ui::Screen::main().width();
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, 64));
    footer->setBackgroundColor(ui::Color::white());
    // The footer is 64 high so that it holds the 44-high button with a 10-point margin above and
    // below (10 + 44 + 10).
    submitButton = PrimaryButton::make(ui::Rect(10, 10, width - 20, 44), "修改密码");
    submitButton->setName("submitButton");
    submitButton->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &ChangePassWordViewController::changePassword));
    footer->addSubview(submitButton);
    passwordTable->setTableFooterView(footer);
}

int ChangePassWordViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(cellDataArray.size());
}

std::shared_ptr<ui::TableViewCell> ChangePassWordViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell =
        table.dequeueReusableCell(kCellIdentifier, [&] { return ChangePasswordCell::load(); });
    const auto& data = cellDataArray[static_cast<size_t>(indexPath.row)];
    cell->changeTextFiled->setPlaceholder(data.at("Placeholder"));
    // Each field gets a per-row name, e.g. changeTextFiled2 for the confirmation.
    cell->changeTextFiled->setName("changeTextFiled" + std::to_string(indexPath.row));
    cell->cellImageView->setImage(ui::Image::named(data.at("ImageName")));
    return cell;
}

std::string ChangePassWordViewController::fieldText(int row) {
    auto cell = std::dynamic_pointer_cast<ChangePasswordCell>(
        passwordTable->cellForRowAtIndexPath({0, row}));
    if (!cell) return "";
    // Also closes the keyboard as each field is read.
    cell->changeTextFiled->resignFirstResponder();
    return cell->changeTextFiled->text();
}

void ChangePassWordViewController::changePassword() {
    std::string oldPassword = fieldText(0);
    std::string newPassword = fieldText(1);
    std::string confirmation = fieldText(2);
    // Only the new password and its confirmation are judged; an empty old password still goes to
    // the gateway.
    if (auto problem = PasswordChangeCheck::problem(newPassword, confirmation)) {
        MessageAlert::show(*problem);
        return;
    }
    changePasswordRequestWithParameters(PasswordChangeCheck::parameters(
        QNLoginStatus::sharedInstance().userInfo(), oldPassword, newPassword));
}

void ChangePassWordViewController::changePasswordRequestWithParameters(
    const nlohmann::json& parameters) {
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_PWD_CHANGE", parameters,
        ui::alwaysCallback(this, &ChangePassWordViewController::didAnswerChange),
        [](const RequestOperation*, const foundation::Error& error) {
            MessageAlert::showRequestFailure("ChangePassWordViewController", error);
        });
}

void ChangePassWordViewController::didAnswerChange(
    ui::WeakHandle<ChangePassWordViewController> screen, const RequestOperation&,
    QNRequestManager::Answer answer) {
    // popToRoot is wrapped for the alert's OK. If the screen is gone by then, only the sign-out
    // happens.
    SignOutAfterChange::tell(answer, screen.callback(&ChangePassWordViewController::popToRoot));
}

void ChangePassWordViewController::popToRoot() {
    // Without a navigation controller nothing happens.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
