#pragma once

#include "core/shell/QNScanViewControllerDelegate.h"

// The scanner as the shell's scan button sees it. The scanner lives in community/, above core,
// so the button makes it by class name and hands it, through this, the screen that takes
// scanned products.
class ScanScreen {
public:
    virtual ~ScanScreen() = default;
    virtual void setScanDelegate(QNScanViewControllerDelegate* delegate) = 0;
};
