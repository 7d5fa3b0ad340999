#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/account/CodeCountdown.h"
#include "core/gateway/QNRequestManager.h"
#include "foundation/RunLoop.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// What the registration and password-reset screens share: a phone number, a text-message code
// asked for with a button that then counts down, a password, and one account request whose
// answer the screen shows.
//
// The countdown (CodeCountdown) shows 59 first and enables the button again 58 s after the
// press. Its timer and every answer hold the screen weakly. Requests are never cancelled: the
// answer's alert shows whether or not the screen is still there, and its "OK" pops the screen
// only while it is the top of its stack.
class VerifyCodeViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    static constexpr int kCountdownStart = CodeCountdown::kStart;

    ~VerifyCodeViewController() override = default;

    // The code button: checks the phone number, then starts the countdown and asks for a code,
    // in the order the screen gives.
    void onGetCode();
    // Posts "QN_APP_GET_CODE" for the phone field's number; the answer is only logged.
    void getCode();
    // Starts the countdown when none runs, and takes one step of it (the timer's action too).
    void getNextCodeNeedTime();

    const std::shared_ptr<foundation::Timer>& codeTimer() const { return countdown_.timer(); }
    int leaseTime() const { return countdown_.leaseTime(); }

    bool shouldReturn(ui::TextField& field) override;

    std::shared_ptr<ui::TextField> textfieldPhone;
    std::shared_ptr<ui::TextField> textfieldVerifyCode;
    std::shared_ptr<ui::TextField> textfieldPassword;
    std::shared_ptr<ui::Button> buttonGetCode;

protected:
    // Which of the two a press on the code button starts first; neither waits for the other.
    enum class CodeRequestOrder { CountdownFirst, RequestFirst };
    explicit VerifyCodeViewController(CodeRequestOrder order);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // The screen's own request button (styled like the code button).
    virtual std::shared_ptr<ui::Button> mainButton() const = 0;
    // The counter has reached 0 and the code button is enabled again.
    virtual void countdownDidFinish() {}

    // Shows `message` in an alert without title and sends nothing.
    static void refuse(const std::string& message);
    // Posts an account request on the open route and shows its answer. `name` starts the log
    // lines ("SERVICE_USER_REG success"); `refusedLog` is logged for a refused answer.
    void sendAccountRequest(const std::string& serviceCode, const nlohmann::json& parameters,
                            const std::string& name, const std::string& refusedLog);

private:
    void popIfOnTop();
    static void didAnswerAccountRequest(ui::WeakHandle<VerifyCodeViewController> screen,
                                        const std::string& name, const std::string& refusedLog,
                                        const RequestOperation&, QNRequestManager::Answer answer);
    static void didFailAccountRequest(const std::string& name, const foundation::Error& error);

    CodeRequestOrder codeRequestOrder_;
    CodeCountdown countdown_;
};
