/*
 * Lays out two labels side by side as one line. setParts and setTexts fill them and mark layout
 * dirty. layoutSubviews sizes each label to its text, cuts the first part when space runs short,
 * and shifts the pair by the alignment. describe reports the joined text as a single label.
 */
#include "core/widgets/TwoToneLabel.h"

#include <algorithm>

#include "ui/ViewFactory.h"

ui::LayoutType TwoToneLabel::layoutType() {
    return {.name = "TwoToneLabel", .base = "View", .maker = [] { return create({}); }};
}

void TwoToneLabel::initSubViews() {
    // The setters and layoutSubviews dereference both labels, so they rely on this having run
    // first.
    first_ = std::make_shared<ui::Label>();
    second_ = std::make_shared<ui::Label>();
    addSubview(first_);
    addSubview(second_);
}

void TwoToneLabel::setParts(Part first, Part second) {
    first_->setFont(first.font);
    first_->setTextColor(first.color);
    second_->setFont(second.font);
    second_->setTextColor(second.color);
    setTexts(std::move(first.text), std::move(second.text));
}

void TwoToneLabel::setTexts(std::string first, std::string second) {
    first_->setText(std::move(first));
    second_->setText(std::move(second));
    setNeedsLayout();
    setNeedsDisplay();
}

void TwoToneLabel::setTextAlignment(ui::TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsLayout();
}

std::string TwoToneLabel::text() const {
    return first_->text() + second_->text();
}

ui::ViewDescription TwoToneLabel::describe() const {
    std::string line = text();
    if (line.empty()) {
        // With no text, the view offers only its tap, not an empty label.
        return {.inside = ui::ViewDescription::Inside::Skip, .tap = ui::tapOfCaption(*this)};
    }
    return {.kind = ui::ViewKind::Label,
            .text = line,
            .readable = {line},
            .inside = ui::ViewDescription::Inside::Skip,
            .tap = ui::tapOfCaption(*this)};
}

void TwoToneLabel::layoutSubviews() {
    // An empty part measures zero, so it takes no width and leaves no gap.
    ui::Size firstSize = first_->text().empty() ? ui::Size{0, 0} : first_->sizeThatFits({0, 0});
    ui::Size secondSize = second_->text().empty() ? ui::Size{0, 0} : second_->sizeThatFits({0, 0});
    double width = bounds().width();
    // The second part takes what it needs first: an amount must show whole.
    secondSize.width = std::min(secondSize.width, width);
    // Example: width 100, second wants 70, first wants 50. The second keeps 70 and the first is
    // cut to 30.
    firstSize.width = std::min(firstSize.width, width - secondSize.width);
    double used = firstSize.width + secondSize.width;
    double x = 0;
    // Example: width 200, parts of 40 and 60, centred: used is 100, so x is 50. Left alignment
    // keeps x at 0.
    if (alignment_ == ui::TextAlignment::Center) x = (width - used) / 2;
    if (alignment_ == ui::TextAlignment::Right) x = width - used;
    // Bottoms level, the taller part centred: the smaller text stands on the larger's line.
    double tallest = std::max(firstSize.height, secondSize.height);
    // Example: height 44 and tallest part 24 give a bottom of 34, so a 17-high part starts at 17.
    double bottom = (bounds().height() + tallest) / 2;
    first_->setFrame({x, bottom - firstSize.height, firstSize.width, firstSize.height});
    second_->setFrame(
        {x + firstSize.width, bottom - secondSize.height, secondSize.width, secondSize.height});
}
