#pragma once

#include "core/account/VerifyCodeViewController.h"

// Sign-up with a mobile phone number, a text-message code and a password. Reached from the
// login screen; a confirmed sign-up returns there.
class QNRegisterViewController : public VerifyCodeViewController {
public:
    QNRegisterViewController();
    std::string layoutName() const override { return "QNRegisterViewController"; }

    // The sign-up button: checks the fields in order, then sends.
    void onRegister();
    // Posts "QN_APP_USER_REG" with the password's digest.
    void registerUser();

    std::shared_ptr<ui::Button> buttonRegister;

protected:
    void viewWillAppear(bool animated) override;
    std::shared_ptr<ui::Button> mainButton() const override { return buttonRegister; }
    void countdownDidFinish() override;
};
