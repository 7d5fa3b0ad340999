#pragma once

#include <functional>
#include <memory>

#include "foundation/RunLoop.h"

// The countdown of a verification-code button, as the sign-up, password-reset and phone-change
// screens run it: from 60 on a repeating 1 s timer of the main loop that also fires once at
// the press, so the button shows 59 first and is enabled again 58 s after the press.
//
// Its owner (a screen or a row) keeps it as a member and makes the timer's action a weak
// callback to itself that comes back to step(): the timer never keeps the owner alive, and the
// countdown stops its timer when it goes, with its owner.
class CodeCountdown {
public:
    static constexpr int kStart = 60;

    // What the owner's button shows; each may be empty.
    struct Display {
        std::function<void()> started{};         // disabled, greyed
        std::function<void(int count)> count{};  // the number now shown
        std::function<void()> finished{};        // usable again
    };

    explicit CodeCountdown(Display display) : display_(std::move(display)) {}
    ~CodeCountdown() { stop(); }
    CodeCountdown(const CodeCountdown&) = delete;
    CodeCountdown& operator=(const CodeCountdown&) = delete;

    // One step, starting the countdown when none runs. `tick` becomes the timer's action and
    // must lead back here.
    void step(foundation::Task tick);
    // Stops the timer; the button keeps what it shows.
    void stop();

    bool isRunning() const { return timer_ != nullptr; }
    int leaseTime() const { return leaseTime_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }

private:
    Display display_;
    std::shared_ptr<foundation::Timer> timer_;
    int leaseTime_ = 0;
};
