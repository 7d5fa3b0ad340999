#pragma once

#include "ui/ViewController.h"

// The base screen: a white view, and a back button that shows the arrow alone. Subclasses call
// ParentController::viewDidLoad first from their own.
class ParentController : public ui::ViewController {
protected:
    void viewDidLoad() override;
};
