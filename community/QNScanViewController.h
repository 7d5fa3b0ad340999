#pragma once

#include <memory>
#include <string>

#include "core/shell/QNScanViewControllerDelegate.h"
#include "core/shell/ScanScreen.h"
#include "ui/Label.h"
#include "ui/View.h"
#include "ui/ViewController.h"

// The QR scan screen: the camera reader above a line of text. For now it carries its layout,
// its title and its delegate; reading and routing codes come with its own work. The shell's
// scan button makes it by class name and sets its delegate as a ScanScreen.
class QNScanViewController : public ui::ViewController, public ScanScreen {
public:
    static constexpr const char* kTitleKey = "scan_page.title";
    static constexpr const char* kTitleFallback = "scan QR-Code";

    QNScanViewController();
    std::string layoutName() const override { return "QNScanViewController"; }

    // Set only when the presenting screen takes scanned products.
    std::weak_ptr<QNScanViewControllerDelegate> delegate;
    void setScanDelegate(std::weak_ptr<QNScanViewControllerDelegate> taker) override {
        delegate = std::move(taker);
    }

    // Outlets of the layout.
    std::shared_ptr<ui::View> readerView;
    std::shared_ptr<ui::Label> tvResult;

protected:
    void viewWillAppear(bool animated) override;
};
