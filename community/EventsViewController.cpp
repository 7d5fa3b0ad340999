/*
 * Loads the events tab root: a white background, and the menu button unless myString is "cell".
 */
#include "community/EventsViewController.h"

#include "core/shell/MenuButton.h"

void EventsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    if (myString != "cell") MenuButton::addMenuButton(*this);
}
