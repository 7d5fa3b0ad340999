/*
 * Shows alerts one at a time through a single shared queue. enqueue adds an alert unless it is
 * already showing or waiting, and presents it at once when nothing is showing. remove either drops
 * a waiting alert or clears the current one and shows the next. reset empties the queue and takes
 * the shown alert off screen.
 */
#include "ui/AlertQueue.h"

#include <algorithm>

#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace ui {

AlertQueue& AlertQueue::shared() {
    static AlertQueue queue;
    return queue;
}

void AlertQueue::enqueue(const std::shared_ptr<AlertView>& alert) {
    if (!alert) return;
    if (alert == current_ || std::find(waiting_.begin(), waiting_.end(), alert) != waiting_.end()) {
        return;
    }
    waiting_.push_back(alert);
    if (!current_) showNext();
}

void AlertQueue::remove(const AlertView& alert) {
    if (current_.get() == &alert) {
        current_.reset();
        showNext();
        return;
    }
    std::erase_if(waiting_, [&alert](const auto& item) { return item.get() == &alert; });
}

void AlertQueue::showNext() {
    if (current_ || waiting_.empty()) return;
    current_ = waiting_.front();
    waiting_.pop_front();
    auto window = Application::shared().keyWindow();
    // With no key window, the alert gets a null layer: AlertView then sizes against the main
    // screen and attaches its view nowhere.
    current_->present(window ? &window->alertLayer() : nullptr);
}

void AlertQueue::reset() {
    // The shown alert is held in a local so it stays alive until its view is removed, after the
    // queue has already let go of it.
    auto shown = std::move(current_);
    current_.reset();
    waiting_.clear();
    if (shown) shown->removeView();
}

}  // namespace ui
