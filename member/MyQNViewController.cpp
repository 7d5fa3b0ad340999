#include "member/MyQNViewController.h"

#include <memory>

#include "core/account/UserInfoDetailViewController.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/MenuButton.h"
#include "core/shell/NavigationBar.h"
#include "core/util/QNColor.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void MyQNViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    MenuButton::addMenuButton(*this);
    setNavigationItem();
    addHeaderCard();
}

void MyQNViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setTitle(Language::text(kTitleKey, ""));
    loadHeaderViewData();
}

void MyQNViewController::setNavigationItem() {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 20, 20));
    button->setName("settingButton");
    button->setBackgroundImage(ui::Image::named("btn_setting_icon"));
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &MyQNViewController::selectSettingButton));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void MyQNViewController::selectSettingButton() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<MyQNSettingViewController>(), true);
    }
}

void MyQNViewController::addHeaderCard() {
    auto& screen = ui::Screen::main();
    loginButton = std::make_shared<ui::Button>(
        ui::Rect(10, 10, screen.width() - 20, screen.height() * 150 / 568));
    loginButton->setName("loginButton");
    loginButton->setBackgroundColor(QNColor::themeColor());
    loginButton->setCornerRadius(5);
    loginButton->titleLabel()->setFont(ui::Font::bold(16));
    loginButton->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    loginButton->addAction(ui::ControlEvent::TouchUpInside,
                           ui::weakCallback(this, &MyQNViewController::selectLoginButton));
    view()->addSubview(loginButton);
}

void MyQNViewController::loadHeaderViewData() {
    auto& status = QNLoginStatus::sharedInstance();
    if (status.isLoggedIn()) {
        loginButton->setTitle("账号信息：" + status.userInfoText("user_name"));
    } else {
        loginButton->setTitle(Language::text("myqnpage.headerview.login.text", "login"));
    }
}

void MyQNViewController::selectLoginButton() {
    auto navigation = navigationController();
    if (!navigation || !MenuButton::checkIsLogin(*this)) return;
    navigation->pushViewController(std::make_shared<UserInfoDetailViewController>(), true);
}
