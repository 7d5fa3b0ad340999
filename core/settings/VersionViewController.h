#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

// A version page with the application icon. Nothing in the app opens it; its version label is
// laid out but never filled or shown.
class VersionViewController : public ui::ViewController {
public:
    std::shared_ptr<ui::ImageView> iconImageView;
    std::shared_ptr<ui::Label> versionLabel;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
