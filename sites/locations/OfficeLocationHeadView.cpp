/*
 * Builds two half-width tab buttons and a hairline along the bottom edge. A tap hands the pressed
 * button to buttonBlock; this view never changes which button is selected after setup, so that is
 * left to the block's handler.
 */
#include "sites/locations/OfficeLocationHeadView.h"

#include "ui/WeakCallback.h"

void OfficeLocationHeadView::initSubViews() {
    double w = frame().width(), h = frame().height();
    const char* titles[] = {"列表", "地图"};
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect(i * w / 2, 0, w / 2, 40));
        button->setTitle(titles[i]);
        button->setTitleColor(ui::Color::gray(0.5));
        button->setTitleColor(ui::Color::rgb(228, 82, 50), ui::ControlState::Selected);
        // The list button gets kListTag and the map button kListTag + 1, which equals kMapTag.
        button->setTag(kListTag + i);
        button->setName(i == 0 ? "listButton" : "mapButton");
        // When the bar's width changes, the left button keeps its left edge and the right one its
        // right edge.
        button->setAutoresizingMask(i == 0 ? ui::AutoresizingFlexibleRightMargin
                                           : ui::AutoresizingFlexibleLeftMargin);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &OfficeLocationHeadView::buttonAction));
        button->setSelected(i == 0);
        addSubview(button);
    }
    auto line = std::make_shared<ui::View>(ui::Rect(0, h - 1, w, 0.5));
    line->setBackgroundColor(ui::Color::black().withAlpha(0.5));
    addSubview(line);
}

void OfficeLocationHeadView::buttonAction(ui::Control& sender) {
    if (auto* button = dynamic_cast<ui::Button*>(&sender); button && buttonBlock)
        buttonBlock(*button);
}
