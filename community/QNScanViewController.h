#pragma once

#include <memory>
#include <string>

#include "community/QNScanViewControllerDelegate.h"
#include "ui/Label.h"
#include "ui/View.h"
#include "ui/ViewController.h"

// The QR scan screen: the camera reader above a line of text. For now it carries its layout,
// its title and its delegate; reading and routing codes come with its own work.
class QNScanViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "scan_page.title";
    static constexpr const char* kTitleFallback = "scan QR-Code";

    QNScanViewController();
    std::string layoutName() const override { return "QNScanViewController"; }

    // Set only when the presenting screen takes scanned products.
    std::weak_ptr<QNScanViewControllerDelegate> delegate;

    // Outlets of the layout.
    std::shared_ptr<ui::View> readerView;
    std::shared_ptr<ui::Label> tvResult;

protected:
    void viewWillAppear(bool animated) override;
};
