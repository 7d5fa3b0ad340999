#pragma once

// The switch row's button reports to its owner.
class ChangeButtonDelegate {
public:
    virtual ~ChangeButtonDelegate() = default;
    virtual void change() = 0;
};
