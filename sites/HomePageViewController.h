#pragma once

#include "core/startup/HomePageRefreshing.h"
#include "ui/ViewController.h"

// The first tab root: where a booking starts. For now it carries the shell's buttons and the
// logo; the booking panel, the banner and the city and site rows come with the home page's own
// work.
class HomePageViewController : public ui::ViewController, public HomePageRefreshing {
public:
    // Refreshes the banner and the city and site rows; also called by start-up when the app
    // returns to the foreground with this screen on top.
    void prepareCityAndProjectList() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
