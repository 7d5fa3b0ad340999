/*
 * Adds the empty state to a parent view: a picture sized from its image and centred, and a caption
 * as wide as the screen directly beneath it.
 */
#include "sites/oldsitepage/EmptyStateView.h"

#include "core/language/Language.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace EmptyStateView {

void addTo(ui::View& parent) {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    auto image = ui::Image::named("sad~iphone");
    // Without the image the size stays zero, and the picture becomes a point at the centre, with
    // the caption starting right there.
    ui::Size size = image ? image->size() : ui::Size{};
    auto picture = std::make_shared<ui::ImageView>(
        ui::Rect(w / 2 - size.width / 2, (h - 64) / 2 - size.height / 2, size.width, size.height));
    picture->setImage(image);
    parent.addSubview(picture);
    auto caption = std::make_shared<ui::Label>(ui::Rect(0, picture->frame().maxY(), w, 30));
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setFont(ui::Font::system(13));
    caption->setText(Language::text("myqnpage.tablecell.userlist.tips.title"));
    parent.addSubview(caption);
}

}  // namespace EmptyStateView
