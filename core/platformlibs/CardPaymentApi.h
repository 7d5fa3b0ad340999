#pragma once

#include <memory>
#include <string>

#include "ui/WeakDelegate.h"

namespace ui {
class ViewController;
}

// What the card plug-in reports when a card payment ends: "success", "cancel" or "fail".
class CardPaymentResultDelegate : public virtual ui::Delegate {
public:
    virtual ~CardPaymentResultDelegate() = default;
    virtual void unionPayResult(const std::string& result) = 0;
};

// The app's side of the card-payment plug-in: paying a transaction number that the gateway
// handed out, in a screen the plug-in shows over the app's own.
//
// The process uses one instance, `current()`; the program and tests put another in its place.
// Main thread only; the delegate hears the result later on the main thread, never from inside
// the call, and only while it lives.
class CardPaymentApi {
public:
    virtual ~CardPaymentApi() = default;

    // Starts paying `transactionNumber` in `mode` ("00": the production system) over `from`;
    // answers whether the plug-in took it.
    virtual bool startPay(const std::string& transactionNumber, const std::string& mode,
                          const std::shared_ptr<ui::ViewController>& from,
                          CardPaymentResultDelegate* delegate) = 0;

    // The logging stand-in until another instance is set.
    static std::shared_ptr<CardPaymentApi> current();
    // Null puts the logging stand-in back.
    static void setCurrent(std::shared_ptr<CardPaymentApi> api);
};
