/*
 * Gives each screen a white background and an arrow-only back button once its view loads.
 */
#include "core/widgets/ParentController.h"

#include "core/widgets/NavigationBar.h"

void ParentController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
}
