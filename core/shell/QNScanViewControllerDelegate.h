#pragma once

#include <nlohmann/json.hpp>
#include "ui/WeakDelegate.h"

// A screen that takes what the scanner reads: it receives the scanned code's JSON object.
class QNScanViewControllerDelegate : public virtual ui::Delegate {
public:
    virtual ~QNScanViewControllerDelegate() = default;
    virtual void onScanProduct(const nlohmann::json& code) = 0;
};
