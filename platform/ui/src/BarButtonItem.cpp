/*
 * Implements a bar item with a title, image, style and tag, or a custom view instead. perform runs
 * its action only while it is enabled and shown. setTitle, setHidden and setEnabled call changed,
 * which runs changed_ when one is set.
 */
#include "ui/BarButtonItem.h"

namespace ui {

BarButtonItem::BarButtonItem(Options options)
    : title_(std::move(options.title)),
      image_(std::move(options.image)),
      style_(options.style),
      tintColor_(options.tintColor),
      tag_(options.tag),
      action_(std::move(options.action)) {}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void BarButtonItem::setHidden(bool hidden) {
    // An unchanged value fires no notification; setTitle always fires one.
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void BarButtonItem::perform() {
    if (!enabled_ || hidden_ || !action_) return;
    auto keep = weak_from_this().lock();  // the action may drop the last other reference
    // Runs a copy, so the action may replace action_ while it runs.
    auto action = action_;
    action(*this);
}

void BarButtonItem::changed() {
    if (changed_) {
        // Copied so the handler may replace changed_ while it runs.
        auto handler = changed_;
        handler();
    }
}

}  // namespace ui
