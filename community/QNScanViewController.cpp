/*
 * Binds the scan screen's layout outlets by name when it is made, and sets its localized title,
 * with a fallback, each time it appears.
 */
#include "community/QNScanViewController.h"

#include "core/language/Language.h"

QNScanViewController::QNScanViewController() {
    declareOutlet("readerView", readerView);
    declareOutlet("tvResult", tvResult);
}

void QNScanViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setTitle(Language::text(kTitleKey, kTitleFallback));
}
