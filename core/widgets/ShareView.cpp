/*
 * Lays out the share panel in initSubViews: a title, two picture buttons with captions beneath
 * them, and a close button. Sizes come from the main screen's width, so the panel matches the
 * width the screen gives it. Every button reports to buttonAction, and buttonAction only forwards
 * the tapped button to the block the owning screen set.
 */
#include "core/widgets/ShareView.h"

#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void ShareView::initSubViews() {
    setBackgroundColor(ui::Color::white());
    double screenWidth = ui::Screen::main().width();
    // Each button is a quarter of the screen width less 20: a width of 320 gives 60-point buttons
    // at x 10 and 90.
    double side = screenWidth * 0.25 - 20;

    auto title = std::make_shared<ui::Label>(ui::Rect(10, 10, 60, 30));
    title->setText("分享到");
    addSubview(title);

    struct Target {
        const char* caption;
        const char* image;
    };
    const Target targets[] = {{"微信朋友圈", "pengyouquan"}, {"微信好友", "haoyou"}};
    // The tag kTimelineTag + i gives 100 for the first target and 101, kChatTag, for the second.
    for (int i = 0; i < 2; ++i) {
        double top = title->frame().maxY() + 10;
        auto button = std::make_shared<ui::Button>(ui::Rect((side + 20) * i + 10, top, side, side),
                                                   ui::ButtonType::System);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &ShareView::buttonAction));
        button->setBackgroundImage(ui::Image::named(targets[i].image));
        button->setBackgroundColor(ui::Color::gray(0.5));
        button->setTag(kTimelineTag + i);
        addSubview(button);

        // The caption fills the same quarter of the width as its button, which sits 10 in from
        // each side of it, so the centred text lies under the button.
        auto caption = std::make_shared<ui::Label>(
            ui::Rect(i * screenWidth / 4, top + side, screenWidth / 4, 30));
        caption->setFont(ui::Font::system(13));
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setText(targets[i].caption);
        addSubview(caption);
    }

    // Centred in the panel and placed below the captions: with side 60 it sits at y 150, inside a
    // panel W/4 + 135 = 215 tall.
    auto close = std::make_shared<ui::Button>(ui::Rect(frame().width() / 2 - 22, side + 90, 45, 45),
                                              ui::ButtonType::Custom);
    close->addAction(ui::ControlEvent::TouchUpInside,
                     ui::weakCallback(this, &ShareView::buttonAction));
    close->setTag(kCloseTag);
    close->setImage(ui::Image::named("icon_delete~iphone"));
    addSubview(close);
}

void ShareView::buttonAction(ui::Control& sender) {
    auto* button = dynamic_cast<ui::Button*>(&sender);
    // Taps from anything but a button, or taps before a block is set, are dropped.
    if (!button || !shareButtonBlock_) return;
    // The block may close the screen that holds the panel.
    auto keep = shared_from_this();
    auto block = shareButtonBlock_;
    block(*button);
}
