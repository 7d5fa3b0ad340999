#include "sites/HomePageViewController.h"

#include "core/shell/MenuButton.h"
#include "core/shell/NavigationBar.h"
#include "foundation/Log.h"
#include "ui/Image.h"

void HomePageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    MenuButton::addMenuButton(*this);
    MenuButton::addScanButton(*this);
    ::NavigationBar::setTitleViewWithImage(*this, ui::Image::named("img_logo"));
}

void HomePageViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    prepareCityAndProjectList();
}

void HomePageViewController::prepareCityAndProjectList() {
    // Nothing to refresh yet: the rows it fills come with the home page's booking panel.
    foundation::log("prepareCityAndProjectList");
}
