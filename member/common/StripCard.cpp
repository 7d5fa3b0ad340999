/*
 * Adds the card's views to a content view and returns handles to its labels for the caller to
 * fill. Sizes follow the main screen's width and the icon image's size.
 */
#include "member/common/StripCard.h"

#include "core/util/QNColor.h"
#include "ui/Image.h"
#include "ui/Screen.h"

StripCard StripCard::addTo(ui::View& contentView) {
    // The box is inset 5 from each side of the screen: a 375 wide screen gives 365.
    double boxWidth = ui::Screen::main().width() - 10;
    StripCard card;
    card.box = std::make_shared<ui::ImageView>(ui::Rect(5, 5, boxWidth, 60));
    card.box->setImage(ui::Image::named("bg_informationbox"));
    card.box->setCornerRadius(5);
    card.box->setClipsToBounds(true);
    contentView.addSubview(card.box);

    auto icon = ui::Image::named("img_my_activity");
    // A missing image gives a zero size, so the strip is 10 wide and the icon view is empty.
    ui::Size iconSize = icon ? icon->size() : ui::Size{};
    // The strip is the icon width plus a margin of 5 on each side, and every label starts past it.
    double strip = iconSize.width + 10;
    auto stripView = std::make_shared<ui::View>(ui::Rect(0, 0, strip, 60));
    stripView->setBackgroundColor(QNColor::deepOrangeColor());
    auto iconView =
        std::make_shared<ui::ImageView>(ui::Rect(5, 5, iconSize.width, iconSize.height));
    iconView->setImage(icon);
    stripView->addSubview(iconView);
    card.box->addSubview(stripView);

    auto label = [&](ui::Rect frame, double size) {
        auto made = std::make_shared<ui::Label>(frame);
        made->setFont(ui::Font::system(size));
        card.box->addSubview(made);
        return made;
    };
    card.title = label({strip + 5, 0, boxWidth - strip - 10, 20}, 13);
    // The two small lines sit 15 further in than the title, each 10 high, at y 20 and y 30.
    card.firstLine = label({strip + 20, 20, boxWidth - strip - 25, 10}, 10);
    card.secondLine = label({strip + 20, 30, boxWidth - strip - 25, 10}, 10);
    // The state label ends 20 short of the box's right edge: it starts 100 in from that edge and
    // is 80 wide.
    card.state = std::make_shared<ui::Label>(ui::Rect(boxWidth - 100, 40, 80, 20));
    card.state->setTextAlignment(ui::TextAlignment::Right);
    card.state->setTextColor(QNColor::deepOrangeColor());
    card.box->addSubview(card.state);
    return card;
}
