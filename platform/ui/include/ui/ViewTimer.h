#pragma once

#include <limits>
#include <memory>

#include "foundation/RunLoop.h"

namespace ui {

class View;

// A repeating timer that belongs to a view and ticks only while the view is in a window, as a
// phone's screen stops what it shows while another covers it or its tab is hidden: when the
// view leaves the window the timer stops with the time left to its next tick kept, and when it
// comes back it goes on with that time left. A view out of every window costs no wake-up.
//
// The timer is a member of its view, which calls windowChanged() from its didMoveToWindow;
// the loop's timer goes with it, so the tick may use the view freely (it runs with the view
// held, and never once the view is going). Main thread only.
class ViewTimer {
public:
    ViewTimer(const View& view, double interval, foundation::Task tick);
    ~ViewTimer();
    ViewTimer(const ViewTimer&) = delete;
    ViewTimer& operator=(const ViewTimer&) = delete;

    // Starts again: the next tick one interval after now, or after the view comes into a window.
    void start();
    void stop();
    // Started and not stopped, whether it ticks now or waits for its view's window.
    bool isRunning() const { return running_; }
    // Whether the loop will wake for it: running with its view in a window.
    bool isTicking() const;
    // When the next tick comes on the loop's clock; infinity while it does not tick.
    double nextTick() const;
    // How long after it goes on the next tick comes (while it waits for a window).
    double timeLeft() const { return left_; }
    double interval() const { return interval_; }

    // The view entered or left a window.
    void windowChanged();

private:
    void schedule(double first);
    void unschedule();
    void fire();

    const View& view_;
    double interval_;
    foundation::Task tick_;
    bool running_ = false;
    double left_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
};

}  // namespace ui
