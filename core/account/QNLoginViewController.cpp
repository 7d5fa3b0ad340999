/*
 * Runs the sign-in screen. The constructor binds layout outlets and actions by name, each
 * appearance relabels the screen in the current language, and the login button starts the exchange
 * off the main thread. Only a held token goes on to the user-info step; every other outcome is
 * posted to the main thread directly. didEndSignIn hides the overlay and chooses a message or a
 * departure by outcome, and leaveSignedIn pops back and may push nextViewController.
 */
#include "core/account/QNLoginViewController.h"

#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/BackgroundQueue.h"
#include "foundation/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/WeakHandle.h"

QNLoginViewController::QNLoginViewController() {
    // Each string ties a member to an element of the layout named by layoutName.
    declareOutlet("textfieldUser", textfieldUser);
    declareOutlet("textfieldPassword", textfieldPassword);
    declareOutlet("buttonRegister", buttonRegister);
    declareOutlet("buttonForgetPassword", buttonForgetPassword);
    declareOutlet("buttonLogin", buttonLogin);
    declareOutlet("labelOtherAccounts", labelOtherAccounts);
    declareAction("onLoginClick", &QNLoginViewController::onLoginClick);
    declareAction("onRegister", &QNLoginViewController::onRegister);
    declareAction("onForgetPassword", &QNLoginViewController::onForgetPassword);
}

void QNLoginViewController::viewDidLoad() {
    // The password must never show, whatever the layout file says.
    textfieldPassword->setSecureTextEntry(true);
    // The account field takes focus as soon as the screen loads.
    textfieldUser->becomeFirstResponder();
}

void QNLoginViewController::viewWillAppear(bool) {
    // Looked up on every appearance: the language may have changed behind a pushed screen.
    setTitle(Language::text("login", "login"));
    textfieldPassword->setPlaceholder(Language::text("hint.input_password", "password"));
    textfieldUser->setPlaceholder(Language::text("hint.email_phone", "email/phone"));
    buttonRegister->setTitle(Language::text("button.quick_register", "sign up"));
    buttonForgetPassword->setTitle(Language::text("button.forget_password", "forget password"));
    buttonLogin->setTitle(Language::text("login", "login"));
    labelOtherAccounts->setText(
        Language::text("login.other_accounts", "login with other accounts"));
    PrimaryButton::style(*buttonLogin);
}

bool QNLoginViewController::shouldReturn(ui::TextField& field) {
    // Return only dismisses the keyboard; it never starts the sign-in.
    field.resignFirstResponder();
    return true;
}

void QNLoginViewController::onRegister() {
    // With no navigation controller the button does nothing.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<QNRegisterViewController>(), true);
    }
}

void QNLoginViewController::onForgetPassword() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<QNResetPasswordViewController>(), true);
    }
}

void QNLoginViewController::onLoginClick() {
    // The fields are not checked: the gateway judges an empty account or password itself.
    std::string account = textfieldUser->text();
    std::string password = textfieldPassword->text();
    // The overlay is hidden only in didEndSignIn, so every path of the exchange has to reach
    // `done`.
    auto overlay = ui::ProgressHUD::show(view());
    // Only the ending holds the screen, weakly; the exchange stores what it gets regardless.
    // It is locked on the main thread alone: a screen's last hold must not go elsewhere.
    LoginExchange::Completion done =
        ui::alwaysCallback(this, &QNLoginViewController::didEndSignIn, overlay);
    // The texts and the callback are captured by value; the screen is not captured, so the block
    // does not keep it alive.
    foundation::BackgroundQueue::shared().async([account, password, done] {
        auto token = requestAccessToken(requestCode(), account, password);
        // Any outcome other than TokenHeld, such as NoToken or Refused, ends the exchange here.
        if (token.outcome != LoginExchange::Outcome::TokenHeld) {
            foundation::dispatchMain([done, token] { done(token); });
            return;
        }
        // With a token held, the user-info step takes over and calls `done` itself.
        requestUserInfo(done);
    });
}

std::optional<std::string> QNLoginViewController::requestCode() {
    return LoginExchange::requestCode();
}

LoginExchange::Result QNLoginViewController::requestAccessToken(
    const std::optional<std::string>& code, const std::string& account,
    const std::string& password) {
    return LoginExchange::requestAccessToken(code, account, password);
}

void QNLoginViewController::requestUserInfo(LoginExchange::Completion done) {
    LoginExchange::requestUserInfo(std::move(done));
}

void QNLoginViewController::didEndSignIn(ui::WeakHandle<QNLoginViewController> screen,
                                         const std::shared_ptr<ui::ProgressHUD>& overlay,
                                         const LoginExchange::Result& result) {
    // Hidden first, whatever the outcome, even when the screen has gone: the overlay is held by
    // the callback.
    overlay->hide(false);
    switch (result.outcome) {
        // These outcomes end without a message.
        case LoginExchange::Outcome::NoToken:
        case LoginExchange::Outcome::TokenHeld:
            return;
        case LoginExchange::Outcome::Refused:
            // Needs no screen, so the refusal shows even after the member has left.
            ResponseHelper::showErrorMessage(result.refusal);
            return;
        case LoginExchange::Outcome::RecordMissing:
            MessageAlert::show(Language::text("login.getuserinfo.fail", ""));
            return;
        case LoginExchange::Outcome::SignedIn:
            // The only case that needs the screen, reached through the weak handle.
            screen.call(&QNLoginViewController::leaveSignedIn);
            return;
    }
}

void QNLoginViewController::leaveSignedIn() {
    auto navigation = navigationController();
    // The member may have gone on while the request ran: popping then would take away a screen
    // they are looking at.
    if (!navigation || navigation->topViewController().get() != this) return;
    // Pop before push, so nextViewController takes this screen's place; the push is not animated,
    // so only the pop shows.
    navigation->popViewController(true);
    if (nextViewController) navigation->pushViewController(nextViewController, false);
}
