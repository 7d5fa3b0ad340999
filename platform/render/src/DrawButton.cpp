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

}  // namespace

void drawButton(const DrawContext& context, const ui::Button& button, double opacity) {
    // The title and image are the button's own label and image view, drawn as subviews; the
    // background picture stretches over the whole button.
    if (auto background = button.currentBackgroundImage()) {
        context.drawImage(background, button.bounds(), opacity);
    }
    auto image = button.currentImage();
    const auto& imageView = button.imageView();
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
