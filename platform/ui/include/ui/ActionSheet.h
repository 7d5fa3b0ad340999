#pragma once

#include "ui/AlertView.h"

namespace ui {

// A choice of actions rising from the bottom of the window: the other buttons from index 0,
// the cancel button last. It queues and reports like an alert.
class ActionSheet : public AlertView {
public:
    explicit ActionSheet(Options options)
        : AlertView(std::move(options), AlertStyle::ActionSheet) {}
    static std::shared_ptr<ActionSheet> make(Options options) {
        return std::make_shared<ActionSheet>(std::move(options));
    }
};

}  // namespace ui
