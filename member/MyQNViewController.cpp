#include "member/MyQNViewController.h"

#include <memory>

#include "core/language/Language.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/MenuButton.h"
#include "core/shell/NavigationBar.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/WeakCallback.h"

void MyQNViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    MenuButton::addMenuButton(*this);
    setNavigationItem();
}

void MyQNViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setTitle(Language::text(kTitleKey, ""));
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
