#pragma once

#include <memory>
#include <string>

#include "camera/BarcodeReaderView.h"
#include "core/shell/QNScanViewControllerDelegate.h"
#include "core/shell/ScanScreen.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

// The QR scan screen: the camera's picture above a line of text. While it is shown the reader
// captures; the first code of a decoded frame is read as a scanned code (ScannedCode) and
// routed: to the presenting screen when it takes scanned products, else a door code to the
// door page (this screen stays beneath it) and a product code to the repair form (in this
// screen's place). A code it does not know shows "scan.notknowcode" and the camera reads on.
// The shell's scan button makes it by class name and sets its delegate as a ScanScreen.
class QNScanViewController : public ui::ViewController,
                             public ScanScreen,
                             public camera::BarcodeReaderViewDelegate {
public:
    static constexpr const char* kTitleKey = "scan_page.title";
    static constexpr const char* kTitleFallback = "scan QR-Code";
    static constexpr const char* kNotKnownKey = "scan.notknowcode";
    static constexpr const char* kNotKnownFallback = "Not know scan code";

    QNScanViewController();
    ~QNScanViewController() override;
    std::string layoutName() const override { return "QNScanViewController"; }

    // Set only when the presenting screen takes scanned products.
    ui::WeakDelegate<QNScanViewControllerDelegate> delegate;
    void setScanDelegate(QNScanViewControllerDelegate* taker) override { delegate = taker; }

    // Outlets of the layout.
    std::shared_ptr<camera::BarcodeReaderView> readerView;
    std::shared_ptr<ui::Label> tvResult;

    // camera::BarcodeReaderViewDelegate: only the first code of the frame is read.
    void readerViewDidReadSymbols(camera::BarcodeReaderView& reader,
                                  const std::vector<camera::BarcodeSymbol>& symbols,
                                  const ui::ImagePtr& image) override;
    // Reads and routes a decoded text.
    void onScanString(const std::string& text);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
