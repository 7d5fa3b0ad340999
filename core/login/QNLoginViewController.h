#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"

// The sign-in screen. Any screen that needs a signed-in member pushes a new one; after a
// successful sign-in it pops itself and the member is back where they were.
//
// The exchange runs on the background queue and is never cancelled, so everything that comes
// back to the screen holds it weakly: when the member has left (back button) the answer is
// dropped, and the screen pops itself only while it is still the top of its stack.
class QNLoginViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    QNLoginViewController();
    std::string layoutName() const override { return "QNLoginViewController"; }

    // Pushed on the same stack after a successful sign-in, when set.
    std::shared_ptr<ui::ViewController> nextViewController;

    // The login button: reads the fields, covers the screen and starts the exchange.
    void onLoginClick();
    void onRegister();
    void onForgetPassword();

    // The two blocking steps of the exchange (background queue only).
    static std::optional<std::string> requestCode();
    static bool requestAccessToken(const std::optional<std::string>& code,
                                   const std::string& account, const std::string& password);
    // Asks for the member's record with the new token; may be called from any thread, and
    // reaches the screen only if it still exists when the answer comes.
    static void requestUserInfo(std::weak_ptr<QNLoginViewController> screen);

    bool shouldReturn(ui::TextField& field) override;

    std::shared_ptr<ui::TextField> textfieldUser;
    std::shared_ptr<ui::TextField> textfieldPassword;
    std::shared_ptr<ui::Button> buttonRegister;
    std::shared_ptr<ui::Button> buttonForgetPassword;
    std::shared_ptr<ui::Button> buttonLogin;
    std::shared_ptr<ui::Label> labelOtherAccounts;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void hideProgress();
    void didAnswerUserInfo(const std::optional<nlohmann::json>& answer);
    void didFailUserInfo(const foundation::Error& error);
    // The record arrived: keep it and leave, if this screen is still where the member is.
    void didReceiveUserInfo(const nlohmann::json& record);
    void showUserInfoFailure();

    std::shared_ptr<ui::ProgressHUD> progress_;
};
