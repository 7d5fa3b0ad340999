#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"

// The speech bubbles' common parts. The toolkit stretches no picture by its edges, so a bubble
// is a framed, rounded box in the bubble picture's colours, which keeps its corners at any size.
namespace FaqBubble {

std::shared_ptr<ui::ImageView> makeBubble(ui::Color fill, ui::Color edge);
std::shared_ptr<ui::Label> makeLabel();

}  // namespace FaqBubble
