#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ViewPainters.h"
#include "ui/Button.h"
#include "ui/NavigationBar.h"

namespace render {

namespace {

// The back button's arrow when no picture file supplies one.
bool isBlankBackArrow(const ui::Button& button, const ui::ImagePtr& image) {
    return image && image->file().empty() && image->data().empty() &&
           button.name() == ui::NavigationBar::kBackButtonName;
}

// The detail button's round "i" when no picture file supplies one.
bool isBlankDetailDisclosure(const ui::ImagePtr& image) {
    return image && image->file().empty() && image->data().empty() && !image->bitmap() &&
           image->name() == ui::Button::kDetailDisclosureImage;
}

void drawDetailDisclosure(const DrawContext& context, ui::Rect box, ui::Color color,
                          double opacity) {
    cairo_t* cr = context.cr;
    double r = std::min(box.width(), box.height()) / 2 - 1;
    // Whatever drew before may have left a current point: start afresh.
    cairo_new_path(cr);
    context.setColor(color, opacity);
    cairo_set_line_width(cr, 1.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.midX(), box.midY(), r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.midX(), box.midY() - r * 0.45, r * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.22);
    cairo_move_to(cr, box.midX(), box.midY() - r * 0.15);
    cairo_line_to(cr, box.midX(), box.midY() + r * 0.55);
    cairo_stroke(cr);
}

}  // namespace

void drawButton(const DrawContext& context, const ui::Button& button, double opacity) {
    // The title and image are the button's own label and image view, drawn as subviews; the
    // background picture stretches over the whole button.
    if (auto background = button.currentBackgroundImage()) {
        context.drawImage(background, button.bounds(), opacity);
    }
    auto image = button.currentImage();
    const auto& imageView = button.imageView();
    if (isBlankDetailDisclosure(image) && !imageView->isHidden()) {
        drawDetailDisclosure(context, imageView->frame(), button.currentTitleColor(),
                             opacity * imageView->alpha());
    }
    if (isBlankBackArrow(button, image) && !imageView->isHidden()) {
        ui::Rect box = imageView->frame();
        // An arrow "<" a little narrower than its slot, as the phone's bar draws it.
        ui::Rect arrow(box.x() + box.width() * 0.2, box.y() + box.height() * 0.1, box.width() * 0.6,
                       box.height() * 0.8);
        context.strokeChevron(arrow, true, button.currentTitleColor(), 2.5,
                              opacity * imageView->alpha());
    }
}

}  // namespace render
