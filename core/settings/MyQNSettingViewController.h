#pragma once

#include "ui/ViewController.h"

// The member centre's settings. For now it carries its title; its rows come with its own work.
class MyQNSettingViewController : public ui::ViewController {
protected:
    void viewDidLoad() override;
};
