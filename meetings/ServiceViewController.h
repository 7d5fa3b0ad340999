#pragma once

#include "ui/ViewController.h"

// The services marketplace tab root. For now it carries its title and the menu button; the
// vendor list and its filters come with its own work.
class ServiceViewController : public ui::ViewController {
protected:
    void viewDidLoad() override;
};
