#include "core/widgets/ParentController.h"

#include "core/shell/NavigationBar.h"

void ParentController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
}
