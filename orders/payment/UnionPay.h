#pragma once

#include <memory>
#include <string>

#include "core/platformlibs/CardPaymentApi.h"

namespace ui {
class ViewController;
}

// The app's own entry to the card-payment plug-in.
class UnionPay {
public:
    // "00": the plug-in pays in the production system.
    static constexpr const char* kMode = "00";

    // Hands the four values unchanged to the plug-in's start; answers what it answers.
    static bool startPay(const std::string& transactionNumber, const std::string& mode,
                         const std::shared_ptr<ui::ViewController>& from,
                         CardPaymentResultDelegate* delegate);
};
