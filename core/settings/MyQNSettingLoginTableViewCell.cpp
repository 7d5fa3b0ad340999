/*
 * Builds the sign-out row's cell. create makes a cell that cannot be selected, adds a button with
 * 30 pt margins, and wires the button's tap to bttonAction. bttonAction passes the tap to the
 * owner set through setLoginDelegate. updateLoginState turns the button's alpha on or off from the
 * shared login status, and create calls it once so a new cell starts in the right state.
 */
#include "core/settings/MyQNSettingLoginTableViewCell.h"

#include "core/login/QNLoginStatus.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

std::shared_ptr<MyQNSettingLoginTableViewCell> MyQNSettingLoginTableViewCell::create() {
    auto cell = std::make_shared<MyQNSettingLoginTableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->loginButton =
        std::make_shared<ui::Button>(ui::Rect(30, 5, ui::Screen::main().width() - 60, 40));
    cell->loginButton->setName("loginButton");
    cell->loginButton->setTitle("登出");
    cell->loginButton->setBackgroundImage(ui::Image::named("btn_list_on_icon"));
    cell->loginButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(cell.get(), &MyQNSettingLoginTableViewCell::bttonAction));
    cell->contentView()->addSubview(cell->loginButton);
    cell->updateLoginState();
    return cell;
}

void MyQNSettingLoginTableViewCell::updateLoginState() {
    // Alpha is set to 1 while signed in and 0 otherwise; the button stays in the view.
    loginButton->setAlpha(QNLoginStatus::sharedInstance().isLoggedIn() ? 1 : 0);
}

void MyQNSettingLoginTableViewCell::bttonAction() {
    // The owner is held weakly; once it is gone, a tap does nothing.
    if (auto owner = loginDelegate_.lock()) owner->login();
}
