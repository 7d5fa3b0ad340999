/*
 * make() builds one button per item, each tagged with its index. A tap goes through didTap, which
 * selects and restyles and then reports. restyle recolours every segment by comparing its tag with
 * selected_.
 */
#include "member/common/SegmentBar.h"

#include "ui/WeakCallback.h"

std::shared_ptr<SegmentBar> SegmentBar::make(ui::Rect frame, std::vector<std::string> items,
                                             ui::Color tint) {
    auto bar = std::make_shared<SegmentBar>(frame);
    bar->tint_ = tint;
    bar->setBorder(1, tint);
    bar->setCornerRadius(4);
    bar->setClipsToBounds(true);
    // The segments share the width equally: a 300 wide frame with three items gives 100 each, at x
    // 0, 100 and 200. No items give width 0 and no segments.
    double width = items.empty() ? 0 : frame.width() / static_cast<double>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        auto segment = std::make_shared<ui::Button>(
            ui::Rect(width * static_cast<double>(i), 0, width, frame.height()));
        segment->setTitle(items[i]);
        segment->titleLabel()->setFont(ui::Font::system(13));
        segment->setTag(static_cast<int>(i));
        segment->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                     ui::AutoresizingFlexibleLeftMargin |
                                     ui::AutoresizingFlexibleRightMargin);
        segment->addAction(ui::ControlEvent::TouchUpInside,
                           ui::weakCallback(bar, &SegmentBar::didTap));
        bar->addSubview(segment);
        bar->segments_.push_back(segment);
    }
    // selected_ starts at 0, so the first segment is drawn as chosen.
    bar->restyle();
    return bar;
}

void SegmentBar::setSelectedSegmentIndex(int index) {
    // No range check: an index that matches no tag leaves every segment unchosen.
    selected_ = index;
    restyle();
}

void SegmentBar::didTap(ui::Control& segment) {
    // Tapping the already chosen segment neither restyles nor reports.
    if (segment.tag() == selected_) return;
    setSelectedSegmentIndex(segment.tag());
    // The action runs after restyling, so it sees the new index as selectedSegmentIndex().
    if (action_) action_(selected_);
}

void SegmentBar::restyle() {
    for (const auto& segment : segments_) {
        bool chosen = segment->tag() == selected_;
        segment->setBackgroundColor(chosen ? tint_ : ui::Color::white());
        segment->setTitleColor(chosen ? ui::Color::white() : tint_);
    }
}
