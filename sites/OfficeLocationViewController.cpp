/*
 * On load, turns the navigation bar's tint white when the screen sits in a navigation controller,
 * then sets the tab title and adds the menu button.
 */
#include "sites/OfficeLocationViewController.h"

#include "core/shell/MenuButton.h"
#include "ui/NavigationController.h"

void OfficeLocationViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    if (auto navigation = navigationController()) {
        auto look = navigation->navigationBar().appearance();
        look.tintColor = ui::Color::white();
        navigation->navigationBar().setAppearance(look);
    }
    setTitle("办公位置");
    MenuButton::addMenuButton(*this);
}
