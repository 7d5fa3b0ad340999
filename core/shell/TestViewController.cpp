/*
 * Sets up the developer's launcher. It binds its buttons and actions by the layout's names, adds
 * the shell's menu and scan items and the logo title, and pushes each booking or service screen it
 * makes by class name onto its own stack.
 */
#include "core/shell/TestViewController.h"

#include "core/shell/MenuButton.h"
#include "core/shell/ScreenNames.h"
#include "core/widgets/NavigationBar.h"
#include "ui/ControllerRegistry.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"

// The layout wires outlets and actions by these strings; onBookTour has an action here but no
// button outlet.
TestViewController::TestViewController() {
    declareOutlet("btnBookOffice", btnBookOffice);
    declareOutlet("btnBookMeeting", btnBookMeeting);
    declareOutlet("btnRepairReport", btnRepairReport);
    declareAction("onBookOffice", &TestViewController::onBookOffice);
    declareAction("onBookMeeting", &TestViewController::onBookMeeting);
    declareAction("onBookTour", &TestViewController::onBookTour);
    declareAction("onRepairReport", &TestViewController::onRepairReport);
}

void TestViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    MenuButton::addMenuButton(*this);
    MenuButton::addScanButton(*this);
    ::NavigationBar::setTitleViewWithImage(*this, ui::Image::named("img_logo"));
}

// Without a navigation controller the made screen is dropped and nothing opens.
void TestViewController::open(std::shared_ptr<ui::ViewController> screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TestViewController::onBookOffice() {
    // The form takes whatever product type an earlier booking left in BookStationShareData.
    open(ui::ControllerRegistry::shared().make(ScreenNames::kBookOffice));
}

void TestViewController::onBookMeeting() {
    open(ui::ControllerRegistry::shared().make(ScreenNames::kMeetingRoom));
}

void TestViewController::onBookTour() {
    open(ui::ControllerRegistry::shared().make(ScreenNames::kBookTour));
}

void TestViewController::onRepairReport() {
    open(ui::ControllerRegistry::shared().make(ScreenNames::kRepairReport));
}
