#pragma once

#include <deque>
#include <memory>

namespace ui {

class AlertView;

// The process-wide line of alerts: one is shown at a time, over the key window's alert layer;
// when it is dismissed the next one waiting is shown. Main thread only.
class AlertQueue {
public:
    static AlertQueue& shared();

    // The alert shown now, if any.
    std::shared_ptr<AlertView> current() const { return current_; }
    // Alerts waiting behind the current one, in order.
    const std::deque<std::shared_ptr<AlertView>>& waiting() const { return waiting_; }
    size_t count() const { return waiting_.size() + (current_ ? 1 : 0); }

    void enqueue(const std::shared_ptr<AlertView>& alert);
    // Drops every alert without telling anyone (tests start afresh).
    void reset();

private:
    friend class AlertView;
    // Takes `alert` out (shown or waiting); shows the next when it was the current one.
    void remove(const AlertView& alert);
    void showNext();

    std::shared_ptr<AlertView> current_;
    std::deque<std::shared_ptr<AlertView>> waiting_;
};

}  // namespace ui
