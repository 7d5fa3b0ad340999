#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/ViewController.h"

// The member-centre tab root. For now it carries the menu button, the settings button and the
// header card that leads a member to the profile; the balances and the menu rows come with its
// own work.
class MyQNViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "iphone.tabbar.myqn.title";

    // Pushes a new settings screen; open to signed-out visitors too.
    void selectSettingButton();
    // The header card: the login gate, then the profile.
    void selectLoginButton();

    std::shared_ptr<ui::Button> loginButton;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setNavigationItem();
    void addHeaderCard();
    void loadHeaderViewData();
};
