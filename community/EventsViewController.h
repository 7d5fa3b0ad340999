#pragma once

#include <string>

#include "ui/ViewController.h"

// The events tab root. For now it carries the menu button; the carousel comes with its own
// work.
class EventsViewController : public ui::ViewController {
public:
    // "cell" leaves the menu button out; start-up leaves it empty.
    std::string myString;

protected:
    void viewDidLoad() override;
};
