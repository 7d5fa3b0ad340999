/*
 * After the base load, sets the services tab's title and adds the shared menu button.
 */
#include "meetings/ServiceViewController.h"

#include "core/shell/MenuButton.h"

void ServiceViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("Quorin服务");
    MenuButton::addMenuButton(*this);
}
