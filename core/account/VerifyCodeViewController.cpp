/*
 * Holds the shared behaviour of the code-and-password screens: the button styling, the code
 * countdown and the account requests. onGetCode checks the phone, then runs getNextCodeNeedTime
 * and getCode in the order the subclass chose. The countdown's three callbacks drive the code
 * button's enabled state and title. sendAccountRequest hands answers to static handlers that hold
 * the screen only weakly, so an answer's alert can still appear after the screen has gone.
 */
#include "core/account/VerifyCodeViewController.h"

#include "core/account/AccountInputCheck.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/SystemTexts.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

// The callbacks capture this directly; they belong to countdown_, a member, and viewWillDisappear
// stops it.
VerifyCodeViewController::VerifyCodeViewController(CodeRequestOrder order)
    : codeRequestOrder_(order),
      countdown_({
          .started = [this] { buttonGetCode->setEnabled(false); },
          .count =
              [this](int count) {
                  // The title is set for the disabled state only, the state the button is in while
                  // counting; a count of 59 reads "重新获取 59".
                  buttonGetCode->setTitle("重新获取 " + std::to_string(count),
                                          ui::ControlState::Disabled);
              },
          .finished =
              [this] {
                  // The button is enabled before the hook runs, so a subclass's countdownDidFinish
                  // already sees it usable.
                  buttonGetCode->setEnabled(true);
                  countdownDidFinish();
              },
      }) {
    declareOutlet("textfieldPhone", textfieldPhone);
    declareOutlet("textfieldVerifyCode", textfieldVerifyCode);
    declareOutlet("textfieldPassword", textfieldPassword);
    declareOutlet("buttonGetCode", buttonGetCode);
    declareAction("onGetCode", &VerifyCodeViewController::onGetCode);
}

void VerifyCodeViewController::viewDidLoad() {
    textfieldPassword->setSecureTextEntry(true);
    PrimaryButton::style(*buttonGetCode);
    buttonGetCode->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    // mainButton may give nothing; only a button that exists is styled.
    if (auto button = mainButton()) {
        PrimaryButton::style(*button);
    }
    textfieldPhone->becomeFirstResponder();
}

void VerifyCodeViewController::viewWillDisappear(bool) {
    // The button keeps its disabled look: a screen that leaves is not shown again.
    countdown_.stop();
}

// Used for every field of the screen: the keyboard goes away on return.
bool VerifyCodeViewController::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void VerifyCodeViewController::refuse(const std::string& message) {
    MessageAlert::show(message);
}

void VerifyCodeViewController::onGetCode() {
    foundation::log("onGetCode");
    // A press while the counter runs does nothing, so no second code request goes out during the
    // countdown.
    if (countdown_.isRunning()) return;
    // A wrong number only shows the message: neither the countdown nor the request starts.
    if (!AccountInputCheck::isPhoneNumberLength(textfieldPhone->text())) {
        foundation::log("phone num is not 11 digit");
        refuse(AccountInputCheck::kWrongPhoneMessage);
        return;
    }
    // Neither waits for the other: a failed code request does not stop the countdown.
    if (codeRequestOrder_ == CodeRequestOrder::CountdownFirst) {
        getNextCodeNeedTime();
        getCode();
    } else {
        getCode();
        getNextCodeNeedTime();
    }
}

void VerifyCodeViewController::getCode() {
    // The failure handler only logs, so a code that never arrives leaves the countdown running.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_GET_CODE", {{"account", textfieldPhone->text()}},
        [](const RequestOperation&, QNRequestManager::Answer answer) {
            // No text of the answer: a gateway may echo the code anywhere in it.
            foundation::log("SERVICE_GET_CODE answered, {}",
                            ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)
                                ? "accepted"
                                : "refused");
        },
        logOnlyFailure("SERVICE_GET_CODE fail : "));
}

void VerifyCodeViewController::getNextCodeNeedTime() {
    // Passes itself, held weakly, as the step's action, so each timer tick re-enters this method
    // until the countdown finishes.
    countdown_.step(ui::weakCallback(this, &VerifyCodeViewController::getNextCodeNeedTime));
}

void VerifyCodeViewController::sendAccountRequest(const std::string& serviceCode,
                                                  const nlohmann::json& parameters,
                                                  const std::string& name,
                                                  const std::string& refusedLog) {
    // The answer goes through a weak handle; the failure handler captures only the name and never
    // touches the screen.
    QNRequestManager::sharedManager().POSTOpenSrv(
        serviceCode, parameters,
        ui::alwaysCallback(this, &VerifyCodeViewController::didAnswerAccountRequest, name,
                           refusedLog),
        [name](const RequestOperation*, const foundation::Error& error) {
            didFailAccountRequest(name, error);
        });
}

void VerifyCodeViewController::didAnswerAccountRequest(
    ui::WeakHandle<VerifyCodeViewController> screen, const std::string& name,
    const std::string& refusedLog, const RequestOperation&, QNRequestManager::Answer answer) {
    foundation::log("{} success", name);
    foundation::log("result = {}", answer.logText());
    // A refusal shows the code itself, not its sentence; an answer of another shape, nothing.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("{}", refusedLog);
        // A refused answer without a code shows no alert at all.
        if (answer.hasCode()) refuse(answer.codeText());
        return;
    }
    // An accepted answer without result text shows nothing, and the screen stays.
    if (auto message = answer.resultText()) {
        // "OK" reaches popIfOnTop through the weak handle, so it does nothing once the screen is
        // gone.
        MessageAlert::show(*message, screen.callback(&VerifyCodeViewController::popIfOnTop));
    }
}

void VerifyCodeViewController::didFailAccountRequest(const std::string& name,
                                                     const foundation::Error& error) {
    foundation::log("{} fail : {}", name, error.describe());
    // Failures only alert; with no screen handle they never pop.
    refuse(ui::SystemTexts::localizedDescription(error));
}

void VerifyCodeViewController::popIfOnTop() {
    auto navigation = navigationController();
    // If another screen has been pushed above this one, or this one is no longer in the stack,
    // "OK" leaves the stack as it is.
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewController(true);
    }
}
