#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/login/LoginExchange.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// The sign-in screen. Any screen that needs a signed-in member pushes a new one; after a
// successful sign-in it pops itself and the member is back where they were.
//
// The exchange (LoginExchange) runs on the background queue and is never cancelled; it stores
// the token and the record itself. Its ending holds the screen weakly: when the member has left
// (back button) the sign-in stands and a refusal still shows its alert, the screen's own
// updates are skipped, and the screen pops itself only while it is still the top of its stack.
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

    // The steps of the exchange (LoginExchange has them); the first two block, so they run on
    // the background queue. The third reports to `done` on the main thread.
    static std::optional<std::string> requestCode();
    static LoginExchange::Result requestAccessToken(const std::optional<std::string>& code,
                                                    const std::string& account,
                                                    const std::string& password);
    static void requestUserInfo(LoginExchange::Completion done);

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
    // The exchange has ended (and stored what it got): hide its overlay and tell the member,
    // or leave when signed in.
    static void didEndSignIn(ui::WeakHandle<QNLoginViewController> screen,
                             const std::shared_ptr<ui::ProgressHUD>& overlay,
                             const LoginExchange::Result& result);
    void leaveSignedIn();
};
