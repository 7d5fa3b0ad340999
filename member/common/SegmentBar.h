#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/View.h"

// Two or more segments side by side in a tinted frame, one of them chosen: the chosen one is
// filled with the tint, the others show it as their titles' colour. A tap on another segment
// chooses it and reports its index; choosing in code reports nothing.
class SegmentBar : public ui::View {
public:
    static std::shared_ptr<SegmentBar> make(ui::Rect frame, std::vector<std::string> items,
                                            ui::Color tint);

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    // Runs when a tap chooses a segment.
    void setValueChangedAction(std::function<void(int)> action) { action_ = std::move(action); }

    const std::vector<std::shared_ptr<ui::Button>>& segments() const { return segments_; }

    explicit SegmentBar(ui::Rect frame) : ui::View(frame) {}

private:
    void didTap(ui::Control& segment);
    void restyle();

    std::vector<std::shared_ptr<ui::Button>> segments_;
    ui::Color tint_ = ui::Color::black();
    int selected_ = 0;
    std::function<void(int)> action_;
};
