#pragma once

#include "ui/ViewController.h"

// The headlines tab root. For now it carries its title and the menu button; the list comes with
// its own work.
class HeadlinesViewController : public ui::ViewController {
protected:
    void viewDidLoad() override;
};
