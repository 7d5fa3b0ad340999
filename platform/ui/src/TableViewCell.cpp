/*
 * Builds a table row view whose content view holds an image view, a text label and, for
 * non-default styles, a detail label, with optional background, selected-background and accessory
 * views beside it. Styling is fixed in the constructor. attachParts adds subviews lazily; the
 * accessors, layout, hit testing and moving into a superview all call it, so the tree is complete
 * before it is used. The selected and highlighted flags feed one display update that shows or
 * hides the selected background. layoutSubviews places the parts by style and shifts the content
 * left by the editing shift, and layoutType exposes three properties to layout files.
 */
#include "ui/TableViewCell.h"

#include <algorithm>

#include "ui/LayoutProperty.h"

namespace ui {

// Frames start at 320 by kDefaultHeight until layout resizes them. Only non-Default styles get a
// detail label, so detailTextLabel() returns null for Default, while layout relies on the label
// existing in the other three styles.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, kDefaultHeight)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect(0, 0, 320, kDefaultHeight))),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    setBackgroundColor(Color::white());
    textLabel_->setFont(Font::system(17));
    if (style != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        switch (style) {
            case TableViewCellStyle::Value1:
                detailTextLabel_->setFont(Font::system(17));
                detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Value2:
                // Value2 turns the main label into a small right-aligned caption, replacing the
                // 17-point font set above.
                textLabel_->setFont(Font::bold(12));
                textLabel_->setTextColor(Color::rgb(0, 122, 255));
                textLabel_->setTextAlignment(TextAlignment::Right);
                detailTextLabel_->setFont(Font::bold(14));
                break;
            case TableViewCellStyle::Subtitle:
                detailTextLabel_->setFont(Font::system(12));
                detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
                break;
            case TableViewCellStyle::Default:
                break;
        }
    }
}

// Each part is inserted only if it is not already under its expected parent, so repeated calls
// cost only the checks. Nothing happens while the cell is not yet owned by a shared_ptr, because
// weak_from_this is then expired. From the bottom up the order is background, selected background,
// content view; the accessory view goes on the cell itself, above the content view.
void TableViewCell::attachParts() {
    if (weak_from_this().expired()) return;
    if (backgroundView_ && backgroundView_->superview().get() != this) {
        insertSubview(backgroundView_, 0);
    }
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() != this) {
        // Goes directly above the background when there is one, so it covers the plain background
        // but stays under the content.
        insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    }
    if (contentView_->superview().get() != this) {
        // With both backgrounds present the index is 2, which puts the content above both of them.
        size_t index = (backgroundView_ ? 1 : 0) + (selectedBackgroundView_ ? 1 : 0);
        insertSubview(contentView_, index);
    }
    if (contentView_->weak_from_this().expired()) return;
    // The image view goes in first in the content view, so the labels draw over it.
    if (imageView_->superview().get() != contentView_.get())
        contentView_->insertSubview(imageView_, 0);
    if (textLabel_->superview().get() != contentView_.get()) contentView_->addSubview(textLabel_);
    if (detailTextLabel_ && detailTextLabel_->superview().get() != contentView_.get()) {
        contentView_->addSubview(detailTextLabel_);
    }
    if (accessoryView_ && accessoryView_->superview().get() != this) addSubview(accessoryView_);
}

// Parts are attached before returning, so a caller that adds subviews to the content view gets one
// that already sits in the cell.
const std::shared_ptr<View>& TableViewCell::contentView() {
    attachParts();
    return contentView_;
}

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    attachParts();
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    attachParts();
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    attachParts();
    return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // The old view leaves the cell before the new one is attached. Passing null just removes it.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    attachParts();
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    attachParts();
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    attachParts();
    // A new selected background is hidden or shown at once to match the current state.
    updateSelectionDisplay();
    setNeedsLayout();
}

// Setting the current value again returns early, with no redraw.
void TableViewCell::setSelected(bool selected, bool) {
    if (selected == selected_) return;
    selected_ = selected;
    updateSelectionDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updateSelectionDisplay();
}

bool TableViewCell::showsSelection() const {
    // A cell with selection style None never shows selection, even while selected or highlighted.
    return (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
}

void TableViewCell::updateSelectionDisplay() {
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!showsSelection());
    setNeedsDisplay();
}

// Both flags are cleared directly rather than through the setters, so the display update runs even
// when the cell was already unselected.
void TableViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
    updateSelectionDisplay();
}

void TableViewCell::didMoveToSuperview() {
    attachParts();
    View::didMoveToSuperview();
}

// The shift is how far the content view moves left, for example by the width of the delete button;
// 0 puts it back.
void TableViewCell::setEditingShift(double shift) {
    if (editingShift_ == shift) return;
    editingShift_ = shift;
    setNeedsLayout();
}

// Parts are attached first, so touches find them even before any layout has run.
std::shared_ptr<View> TableViewCell::hitTest(Point p) {
    attachParts();
    return View::hitTest(p);
}

void TableViewCell::layoutSubviews() {
    attachParts();
    Rect b = bounds();
    double width = b.width(), height = b.height();
    double accessory = 0;
    if (accessoryView_) {
        Rect f = accessoryView_->frame();
        accessory = f.width() + kMargin;
        // Example: a 24x24 accessory view in a 320x44 cell lands at x = 320 - kMargin - 24 and y =
        // 10, and takes 24 + kMargin from the content width.
        accessoryView_->setFrame(
            {width - kMargin - f.width(), (height - f.height()) / 2, f.width(), f.height()});
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        // A built-in accessory type reserves kAccessoryWidth even though no view is placed for it
        // here.
        accessory = kAccessoryWidth;
    }
    if (backgroundView_) backgroundView_->setFrame({0, 0, width, height});
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame({0, 0, width, height});
    // A negative x moves the content left by the editing shift. The width is clamped at 0, so a
    // wide accessory cannot give a negative width.
    contentView_->setFrame({-editingShift_, 0, std::max(0.0, width - accessory), height});

    double contentWidth = contentView_->frame().width();
    double x = kMargin;
    if (imageView_->image()) {
        Size s = imageView_->image()->size();
        double h = std::min(s.height, height);
        // The image is scaled to at most the cell height and keeps its aspect ratio: a 60x80 image
        // in a 44-high cell becomes 33x44. A zero-height image keeps its width.
        double w = s.height > 0 ? s.width * h / s.height : s.width;
        imageView_->setFrame({kMargin, (height - h) / 2, w, h});
        x = kMargin + w + kMargin;
    } else {
        // Without an image the view collapses to zero size and the text starts at kMargin.
        imageView_->setFrame({0, 0, 0, 0});
    }
    double textWidth = std::max(0.0, contentWidth - x - kMargin);
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame({x, 0, textWidth, height});
            break;
        case TableViewCellStyle::Value1:
            textLabel_->setFrame({x, 0, textWidth, height});
            // Both labels share one frame. The constructor right-aligns the detail label, so the
            // two texts sit at opposite ends.
            detailTextLabel_->setFrame({x, 0, textWidth, height});
            break;
        case TableViewCellStyle::Value2: {
            // The caption is at most 67 wide, followed by a 6-point gap before the detail.
            double caption = std::min(67.0, textWidth);
            textLabel_->setFrame({x, 0, caption, height});
            double detailX = x + caption + 6;
            detailTextLabel_->setFrame(
                {detailX, 0, std::max(0.0, contentWidth - detailX - kMargin), height});
            break;
        }
        case TableViewCellStyle::Subtitle: {
            double top = textLabel_->font().size * 1.2;
            double below = detailTextLabel_->font().size * 1.2;
            double y = std::max(0.0, (height - top - below) / 2);
            textLabel_->setFrame({x, y, textWidth, top});
            detailTextLabel_->setFrame({x, y + top, textWidth, below});
            break;
        }
    }
}

ViewDescription TableViewCell::describe() const {
    ViewDescription row{.kind = ViewKind::Row,
                        .inside = ViewDescription::Inside::Parts,
                        .tap = ViewDescription::Tap::Acts};
    // Only a checkmark accessory adds a part, the check mark character.
    if (accessoryType() == TableViewCellAccessoryType::Checkmark) row.parts.push_back("\u2713");
    return row;
}

// Choice properties accept only the listed names. accessoryType goes through setAccessoryType, so
// the cell is marked for layout and display.
LayoutType TableViewCell::layoutType() {
    using namespace LayoutProperty;
    // A cell's own layout file: the standard cell with its reuse identifier.
    return {.name = "TableViewCell",
            .base = "View",
            .maker = [] { return std::make_shared<TableViewCell>(); },
            .properties = {
                {"reuseIdentifier", property<TableViewCell>(kText, "a text",
                                                            [](TableViewCell& c, std::string t) {
                                                                c.setReuseIdentifier(std::move(t));
                                                            })},
                {"selectionStyle", choiceProperty<TableViewCell, TableViewCellSelectionStyle>(
                                       {{"none", TableViewCellSelectionStyle::None},
                                        {"default", TableViewCellSelectionStyle::Default}},
                                       [](TableViewCell& c, TableViewCellSelectionStyle style) {
                                           c.setSelectionStyle(style);
                                       })},
                {"accessoryType",
                 choiceProperty<TableViewCell, TableViewCellAccessoryType>(
                     {{"none", TableViewCellAccessoryType::None},
                      {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
                      {"checkmark", TableViewCellAccessoryType::Checkmark}},
                     [](TableViewCell& c, TableViewCellAccessoryType type) {
                         c.setAccessoryType(type);
                     })},
            }};
}

}  // namespace ui
