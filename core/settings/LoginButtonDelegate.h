#pragma once

// The sign-out row's button reports to its owner.
class LoginButtonDelegate {
public:
    virtual ~LoginButtonDelegate() = default;
    virtual void login() = 0;
};
