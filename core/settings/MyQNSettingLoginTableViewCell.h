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

    // Held weakly: any object held by a shared_ptr that implements the delegate.
    template <class T>
    void setLoginDelegate(T* delegate) {
        loginDelegate_ = delegate ? std::shared_ptr<LoginButtonDelegate>(
                                        delegate->shared_from_this(),
                                        static_cast<LoginButtonDelegate*>(delegate))
                                  : nullptr;
    }
    // Shows the button while a member is signed in.
    void updateLoginState();
    void bttonAction();

private:
    std::weak_ptr<LoginButtonDelegate> loginDelegate_;
};
