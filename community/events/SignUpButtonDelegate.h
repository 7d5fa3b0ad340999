#pragma once

// Hears the sign-up row's button.
class SignUpButtonDelegate {
public:
    virtual ~SignUpButtonDelegate() = default;
    virtual void signUp() = 0;
};
