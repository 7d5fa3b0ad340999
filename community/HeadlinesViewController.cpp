/*
 * Loads the headlines tab root with its fixed title and the menu button.
 */
#include "community/HeadlinesViewController.h"

#include "core/shell/MenuButton.h"

void HeadlinesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("Quorin头条");
    MenuButton::addMenuButton(*this);
}
