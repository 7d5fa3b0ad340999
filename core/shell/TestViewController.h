#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/ViewController.h"

// A developer's launcher: four buttons that open the booking and service screens directly, made
// by class name since they belong to the layers above core. Nothing in the shell opens it.
class TestViewController : public ui::ViewController {
public:
    TestViewController();
    std::string layoutName() const override { return "TestViewController"; }

    void onBookOffice();
    void onBookMeeting();
    void onBookTour();
    void onRepairReport();

    std::shared_ptr<ui::Button> btnBookOffice;
    std::shared_ptr<ui::Button> btnBookMeeting;
    std::shared_ptr<ui::Button> btnRepairReport;

protected:
    void viewDidLoad() override;

private:
    void open(std::shared_ptr<ui::ViewController> screen);
};
