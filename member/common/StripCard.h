#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// The 70 pt card of the visits and of the member's events: a white box across the row with a
// deep-orange strip and its picture at the left, a title, two small lines under it and a
// state at the bottom right.
struct StripCard {
    std::shared_ptr<ui::ImageView> box;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Label> firstLine;
    std::shared_ptr<ui::Label> secondLine;
    std::shared_ptr<ui::Label> state;

    static StripCard addTo(ui::View& contentView);
};
