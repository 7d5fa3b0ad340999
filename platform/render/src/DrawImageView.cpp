#include "ViewPainters.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace render {

void drawImageView(const DrawContext& context, const ui::ImageView& view, double opacity) {
    const auto& shown =
        view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
    if (!shown) return;
    // The content mode decides the rectangle; a picture larger than the view spills over
    // unless the view clips, as on the phone.
    auto owner = std::dynamic_pointer_cast<const ui::Button>(view.superview());
    if (owner && owner->buttonType() == ui::ButtonType::System &&
        owner->imageView().get() == &view) {
        // A system button's picture is a template in its title's colour (the bar's tint on
        // a bar button), as the phone draws it.
        context.drawImageTinted(shown, view.imageRect(), owner->currentTitleColor(), opacity);
        return;
    }
    context.drawImage(shown, view.imageRect(), opacity);
}

}  // namespace render
