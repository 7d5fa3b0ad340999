#pragma once

#include "core/account/VerifyCodeViewController.h"

// A new password for a phone number, confirmed by a text-message code. Reached from the login
// screen; a confirmed reset returns there.
class QNResetPasswordViewController : public VerifyCodeViewController {
public:
    QNResetPasswordViewController();
    std::string layoutName() const override { return "QNResetPasswordViewController"; }

    // The submit button: checks the fields in order, then sends.
    void onSubmit();
    // Posts "QN_APP_PWD_RESET" with the new password's digest.
    void resetPassword();

    std::shared_ptr<ui::TextField> textfieldPasswordConfirm;
    std::shared_ptr<ui::Button> buttonSubmit;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<ui::Button> mainButton() const override { return buttonSubmit; }
};
