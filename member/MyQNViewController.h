#pragma once

#include "ui/ViewController.h"

// The member-centre tab root. For now it carries the menu button and the settings button; the
// header card, the balances and the menu rows come with its own work.
class MyQNViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "iphone.tabbar.myqn.title";

    // Pushes a new settings screen; open to signed-out visitors too.
    void selectSettingButton();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setNavigationItem();
};
