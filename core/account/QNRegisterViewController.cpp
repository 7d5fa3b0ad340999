/*
 * Drives the phone sign-up screen on top of VerifyCodeViewController, which supplies the phone,
 * code and password fields, the code button and the request helper. The screen is built with the
 * CountdownFirst code order. The sign-up button runs AccountInputCheck's registration check and
 * either refuses with its message or posts the sign-up request.
 */
#include "core/account/QNRegisterViewController.h"

#include "core/account/AccountInputCheck.h"
#include "core/language/Language.h"
#include "core/login/Encryption.h"
#include "foundation/Log.h"

QNRegisterViewController::QNRegisterViewController()
    : VerifyCodeViewController(CodeRequestOrder::CountdownFirst) {
    declareOutlet("buttonRegister", buttonRegister);
    declareAction("onRegister", &QNRegisterViewController::onRegister);
}

void QNRegisterViewController::viewWillAppear(bool) {
    setTitle(Language::text("register_page.title", "mobile sign up"));
    textfieldPhone->setPlaceholder(Language::text("hint.phone_num", "phone num"));
    textfieldVerifyCode->setPlaceholder(Language::text("hint.verification_code", "verifi code"));
    // The password hint falls back to an empty text, unlike the others.
    textfieldPassword->setPlaceholder(Language::text("hint.password", ""));
    buttonGetCode->setTitle(Language::text("button.verification_code", "verif code"));
    buttonRegister->setTitle(Language::text("button.register", "register"));
}

void QNRegisterViewController::countdownDidFinish() {
    // Gives the code button back a 14-point system font when the countdown ends.
    buttonGetCode->titleLabel()->setFont(ui::Font::system(14));
}

void QNRegisterViewController::onRegister() {
    foundation::log("onRegister");
    auto problem = AccountInputCheck::registrationProblem(
        textfieldPhone->text(), textfieldVerifyCode->text(), textfieldPassword->text());
    // The first problem found stops the sign-up, and nothing is sent.
    if (problem) return refuse(*problem);
    registerUser();
}

void QNRegisterViewController::registerUser() {
    // The fields are read again here, after the check, as typed and untrimmed; only the password
    // is digested.
    sendAccountRequest("QN_APP_USER_REG",
                       {{"phone_num", textfieldPhone->text()},
                        {"login_pwd", encryption::sha1_base64(textfieldPassword->text())},
                        {"identify_code", textfieldVerifyCode->text()}},
                       "SERVICE_USER_REG", "reg failed");
}
