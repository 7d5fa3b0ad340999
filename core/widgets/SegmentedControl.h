#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/Control.h"

// A row of equal segments of which one is selected, drawn in the tint colour: the selected one
// filled with a white title, the others white with a tinted title, all in one rounded frame.
// Tapping another segment selects it and sends ValueChanged; selecting in code sends nothing.
// Each segment is a button with the item's title, so a person (and the driver) taps it by text.
class SegmentedControl : public ui::Control {
public:
    static std::shared_ptr<SegmentedControl> create(ui::Rect frame, std::vector<std::string> items,
                                                    ui::Color tint);
    explicit SegmentedControl(ui::Rect frame) : ui::Control(frame) {}
    std::string typeName() const override { return "SegmentedControl"; }

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    int selectedSegmentIndex() const { return selected_; }
    // Out of range: nothing selected (-1).
    void setSelectedSegmentIndex(int index);
    const std::vector<std::shared_ptr<ui::Button>>& segments() const { return segments_; }

    void layoutSubviews() override;
    ui::ControlEvent primaryActionEvent() const override { return ui::ControlEvent::ValueChanged; }

private:
    void tapSegment(ui::Control& sender);
    void restyle();

    std::vector<std::shared_ptr<ui::Button>> segments_;
    ui::Color tint_;
    int selected_ = -1;
};
