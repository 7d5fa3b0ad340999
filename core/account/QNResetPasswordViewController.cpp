/*
 * Drives the password-reset screen on VerifyCodeViewController, adding a confirmation field and a
 * submit button, and is built with the RequestFirst code order. Submit runs
 * AccountInputCheck::resetProblem over all four fields and posts the reset only when that returns
 * nothing.
 */
#include "core/account/QNResetPasswordViewController.h"

#include "core/account/AccountInputCheck.h"
#include "core/language/Language.h"
#include "core/login/Encryption.h"
#include "foundation/Log.h"

QNResetPasswordViewController::QNResetPasswordViewController()
    : VerifyCodeViewController(CodeRequestOrder::RequestFirst) {
    declareOutlet("textfieldPasswordConfirm", textfieldPasswordConfirm);
    declareOutlet("buttonSubmit", buttonSubmit);
    declareAction("onSubmit", &QNResetPasswordViewController::onSubmit);
}

void QNResetPasswordViewController::viewDidLoad() {
    // Masked like the password it confirms, before the base class's viewDidLoad runs.
    textfieldPasswordConfirm->setSecureTextEntry(true);
    VerifyCodeViewController::viewDidLoad();
}

void QNResetPasswordViewController::viewWillAppear(bool) {
    setTitle(Language::text("reset_password", "reset password"));
    textfieldPhone->setPlaceholder(Language::text("hint.phone_num", "phone num"));
    textfieldVerifyCode->setPlaceholder(Language::text("hint.verification_code", "verif code"));
    // Shares the sign-up screen's hint key but has its own fallback.
    textfieldPassword->setPlaceholder(Language::text("hint.password", "new password"));
    textfieldPasswordConfirm->setPlaceholder(
        Language::text("password_confirm", "confirm password"));
    buttonGetCode->setTitle(Language::text("button.verification_code", "verification code"));
    // The screen title and the button both use the "reset_password" key.
    buttonSubmit->setTitle(Language::text("reset_password", "reset password"));
}

void QNResetPasswordViewController::onSubmit() {
    foundation::log("onSubmit");
    auto problem = AccountInputCheck::resetProblem(
        textfieldPhone->text(), textfieldVerifyCode->text(), textfieldPassword->text(),
        textfieldPasswordConfirm->text());
    // The first problem found stops the submit, and nothing is sent.
    if (problem) return refuse(*problem);
    resetPassword();
}

void QNResetPasswordViewController::resetPassword() {
    // The confirmation is not sent, and the phone key here is "phone", not sign-up's "phone_num".
    sendAccountRequest("QN_APP_PWD_RESET",
                       {{"phone", textfieldPhone->text()},
                        {"new_pwd", encryption::sha1_base64(textfieldPassword->text())},
                        {"identify_code", textfieldVerifyCode->text()}},
                       "SERVICE_PWD_RESET", "reset pw failed");
}
