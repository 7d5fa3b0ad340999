/*
 * Runs the scan screen's camera in step with the view's lifecycle and routes each decoded text.
 * The constructor registers the reader view's type and declares the outlets the layout fills in.
 * Loading wires this screen in as the reader's delegate. The reader starts once the view has
 * appeared and stops before it disappears, or on destruction. onScanString classifies the text
 * with ScannedCode. A recognised code goes to the delegate when one is set; otherwise a door code
 * opens the door page and a product code opens the repair form.
 */
#include "community/scan/QNScanViewController.h"

#include "community/repair/RepairReportViewController.h"
#include "community/scan/OpenDoorViewController.h"
#include "community/scan/ScannedCode.h"
#include "core/language/Language.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ViewFactory.h"

QNScanViewController::QNScanViewController() {
    // The reader view's type is registered at construction, so the view factory knows it before
    // the layout is loaded.
    ui::ViewFactory::shared().registerType(camera::BarcodeReaderView::layoutType());
    declareOutlet("readerView", readerView);
    declareOutlet("tvResult", tvResult);
}

QNScanViewController::~QNScanViewController() {
    // readerView is null if the view never loaded, so the stop is guarded.
    if (readerView) readerView->stop();
}

void QNScanViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    readerView->setReaderDelegate(this);
    readerView->setTorchMode(0);
}

void QNScanViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setTitle(Language::text(kTitleKey, kTitleFallback));
}

void QNScanViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    readerView->start();
}

void QNScanViewController::viewWillDisappear(bool animated) {
    readerView->stop();
    ui::ViewController::viewWillDisappear(animated);
}

void QNScanViewController::readerViewDidReadSymbols(
    camera::BarcodeReaderView&, const std::vector<camera::BarcodeSymbol>& symbols,
    const ui::ImagePtr&) {
    // A frame with no symbols does nothing; the camera keeps reading.
    if (symbols.empty()) return;
    foundation::log("Scan Data:{}", symbols.front().data);
    onScanString(symbols.front().data);
}

void QNScanViewController::onScanString(const std::string& text) {
    ScannedCode scanned = ScannedCode::read(text);
    switch (scanned.route) {
        case ScannedCode::Route::NotKnown:
            tvResult->setText(Language::text(kNotKnownKey, kNotKnownFallback));
            return;
        case ScannedCode::Route::Ignored:
            return;
        case ScannedCode::Route::OpenDoor:
        case ScannedCode::Route::Product:
            break;
    }
    auto navigation = navigationController();
    // Needs this screen to be owned by a shared_ptr. The pointer is what removeViewController
    // takes, and it keeps the screen alive while it is removed.
    auto self = shared_from_this();
    // A live delegate takes both door codes and product codes. The scanner then removes itself
    // with animation.
    if (auto taker = delegate.lock()) {
        taker->onScanProduct(scanned.code);
        if (navigation) navigation->removeViewController(self, true);
        return;
    }
    // With no navigation controller, a recognised code that no delegate takes is dropped.
    if (!navigation) return;
    if (scanned.route == ScannedCode::Route::OpenDoor) {
        navigation->pushViewController(std::make_shared<OpenDoorViewController>(scanned.code),
                                       true);
        return;
    }
    // The form takes the scanner's place: going back from it returns to where the scan began.
    navigation->removeViewController(self, false);
    navigation->pushViewController(std::make_shared<RepairReportViewController>(scanned.code),
                                   true);
}
