/*
 * Builds a row of buttons, one per item, each tagged with its index and routed to tapSegment. The
 * selection lives in selected_ alone, and restyle repaints every segment from it; create,
 * setSelectedSegmentIndex and tapSegment each end there. layoutSubviews gives the segments equal
 * shares of the width. Only tapSegment sends ValueChanged; setting the index in code only
 * repaints.
 */
#include "core/widgets/SegmentedControl.h"

#include "ui/Font.h"
#include "ui/WeakCallback.h"

std::shared_ptr<SegmentedControl> SegmentedControl::create(ui::Rect frame,
                                                           std::vector<std::string> items,
                                                           ui::Color tint) {
    auto control = std::make_shared<SegmentedControl>(frame);
    control->tint_ = tint;
    // The outer border together with clipsToBounds keeps the segments' square corners inside the
    // rounded frame.
    control->setBorder(1, tint);
    control->setCornerRadius(4);
    control->setClipsToBounds(true);
    control->setBackgroundColor(ui::Color::white());
    for (size_t i = 0; i < items.size(); ++i) {
        auto segment = std::make_shared<ui::Button>();
        // tapSegment reads this tag back as the index to select: the third item gets tag 2.
        segment->setTag(static_cast<int>(i));
        segment->setTitle(items[i]);
        segment->titleLabel()->setFont(ui::Font::system(13));
        // Each segment's half-point border draws the divider lines between neighbours.
        segment->setBorder(0.5, tint);
        segment->addAction(ui::ControlEvent::TouchUpInside,
                           ui::weakCallback(control.get(), &SegmentedControl::tapSegment));
        control->addSubview(segment);
        control->segments_.push_back(segment);
    }
    control->restyle();
    // Right from the first frame, before any layout pass.
    control->layoutSubviews();
    return control;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // Anything out of range clears the selection: with 3 segments, both 3 and -2 become -1.
    selected_ = index >= 0 && index < numberOfSegments() ? index : -1;
    restyle();
}

void SegmentedControl::layoutSubviews() {
    if (segments_.empty()) return;
    // The empty check avoids a division by zero. Bounds 300 wide with 3 segments give 100 each, at
    // x 0, 100 and 200.
    double width = bounds().width() / static_cast<double>(segments_.size());
    for (size_t i = 0; i < segments_.size(); ++i) {
        segments_[i]->setFrame(
            ui::Rect(width * static_cast<double>(i), 0, width, bounds().height()));
    }
}

void SegmentedControl::tapSegment(ui::Control& sender) {
    // A disabled control, or a tap on the segment already selected, changes nothing and sends no
    // ValueChanged.
    if (!isEnabled() || sender.tag() == selected_) return;
    setSelectedSegmentIndex(sender.tag());
    sendActions(ui::ControlEvent::ValueChanged);
}

void SegmentedControl::restyle() {
    for (size_t i = 0; i < segments_.size(); ++i) {
        // With selected_ at -1 no index matches, so every segment is drawn white.
        bool selected = static_cast<int>(i) == selected_;
        segments_[i]->setBackgroundColor(selected ? tint_ : ui::Color::white());
        segments_[i]->setTitleColor(selected ? ui::Color::white() : tint_);
        segments_[i]->setSelected(selected);
    }
}
