#pragma once

#include <memory>

#include "core/settings/LoginButtonDelegate.h"
#include "ui/Button.h"
#include "ui/TableViewCell.h"

// The last settings row: the "登出" button, shown only while a member is signed in (an
// invisible button takes no touches).
class MyQNSettingLoginTableViewCell : public ui::TableViewCell {
public:
    MyQNSettingLoginTableViewCell() = default;
    static std::shared_ptr<MyQNSettingLoginTableViewCell> create();

    std::shared_ptr<ui::Button> loginButton;

    void setLoginDelegate(LoginButtonDelegate* delegate) { loginDelegate_ = delegate; }
    // Shows the button while a member is signed in.
    void updateLoginState();
    void bttonAction();

private:
    ui::WeakDelegate<LoginButtonDelegate> loginDelegate_;
};
