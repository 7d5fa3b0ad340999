#include "core/login/QNLoginViewController.h"

#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/LoginExchange.h"
#include "core/login/QNLoginStatus.h"
#include "core/widgets/MessageAlert.h"
#include "foundation/BackgroundQueue.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/WeakCallback.h"

QNLoginViewController::QNLoginViewController() {
    declareOutlet("textfieldUser", textfieldUser);
    declareOutlet("textfieldPassword", textfieldPassword);
    declareOutlet("buttonRegister", buttonRegister);
    declareOutlet("buttonForgetPassword", buttonForgetPassword);
    declareOutlet("buttonLogin", buttonLogin);
    declareOutlet("labelOtherAccounts", labelOtherAccounts);
    declareAction("onLoginClick", [this] { onLoginClick(); });
    declareAction("onRegister", [this] { onRegister(); });
    declareAction("onForgetPassword", [this] { onForgetPassword(); });
}

void QNLoginViewController::viewDidLoad() {
    // The password must never show, whatever the layout file says.
    textfieldPassword->setSecureTextEntry(true);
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
    buttonLogin->setCornerRadius(5);
    buttonLogin->setClipsToBounds(true);
}

bool QNLoginViewController::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void QNLoginViewController::onRegister() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<QNRegisterViewController>(), true);
    }
}

void QNLoginViewController::onForgetPassword() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<QNResetPasswordViewController>(), true);
    }
}

std::optional<std::string> QNLoginViewController::requestCode() {
    return LoginExchange::requestCode();
}

bool QNLoginViewController::requestAccessToken(const std::optional<std::string>& code,
                                               const std::string& account,
                                               const std::string& password) {
    return LoginExchange::requestAccessToken(code, account, password);
}

void QNLoginViewController::onLoginClick() {
    // The fields are not checked: the gateway judges an empty account or password itself.
    std::string account = textfieldUser->text();
    std::string password = textfieldPassword->text();
    hideProgress();
    progress_ = ui::ProgressHUD::show(view());
    std::weak_ptr<QNLoginViewController> weak =
        std::static_pointer_cast<QNLoginViewController>(shared_from_this());
    // The task holds the screen weakly and never locks it: the last hold on a screen must not
    // be dropped on a background thread.
    foundation::BackgroundQueue::shared().async([weak, account, password] {
        auto code = requestCode();
        if (!requestAccessToken(code, account, password)) {
            foundation::dispatchMain(ui::weakCallback(weak, [weak] {
                if (auto screen = weak.lock()) screen->hideProgress();
            }));
            return;
        }
        requestUserInfo(weak);
    });
}

void QNLoginViewController::requestUserInfo(std::weak_ptr<QNLoginViewController> screen) {
    foundation::log("requestUserInfo");
    // The callbacks run on the main thread, the only place where the screen may be locked (and
    // so possibly released for the last time).
    auto answered = [screen](const RequestOperation&, QNRequestManager::Answer answer) {
        if (auto self = screen.lock()) self->didAnswerUserInfo(answer);
    };
    auto failed = [screen](const RequestOperation*, const foundation::Error& error) {
        if (auto self = screen.lock()) self->didFailUserInfo(error);
    };
    QNRequestManager::sharedManager().POSTAuthSrv("QN_APP_USER_INFO", nlohmann::json::object(),
                                                  ui::weakCallback(screen, answered),
                                                  ui::weakCallback(screen, failed));
}

void QNLoginViewController::didAnswerUserInfo(const std::optional<nlohmann::json>& answer) {
    hideProgress();
    // A failed envelope has queued its own error alert.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    if (const auto* record = ResponseHelper::getResultDict(*answer)) {
        didReceiveUserInfo(*record);
    } else {
        showUserInfoFailure();
    }
}

void QNLoginViewController::didFailUserInfo(const foundation::Error& error) {
    hideProgress();
    foundation::log("requestUserInfo failed: {}", error.reason);
    showUserInfoFailure();
}

void QNLoginViewController::didReceiveUserInfo(const nlohmann::json& record) {
    QNLoginStatus::sharedInstance().setUserInfo(record);
    foundation::log("!!! Login success !!!");
    auto navigation = navigationController();
    // The member may have gone on (or back) while the request ran: popping then would take
    // away a screen they are looking at.
    if (!navigation || navigation->topViewController().get() != this) return;
    navigation->popViewController(true);
    if (nextViewController) navigation->pushViewController(nextViewController, false);
}

void QNLoginViewController::showUserInfoFailure() {
    MessageAlert::show(Language::text("login.getuserinfo.fail", ""));
}

void QNLoginViewController::hideProgress() {
    if (progress_) progress_->hide(false);
    progress_.reset();
}
