#include "core/settings/MyQNSettingViewController.h"

void MyQNSettingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle("功能设置");
}
