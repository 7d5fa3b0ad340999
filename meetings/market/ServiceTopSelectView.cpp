/*
 * Builds the three-tab bar inside a background image: one third-width button per tab, then
 * captions, arrows and value labels laid over the buttons with touches off so taps reach the
 * buttons. Buttons and captions are tagged so disableTab can find them again, and the value labels
 * are kept in typeLable, cityLable and selectLable. A tap is forwarded to buttonBlock with the
 * tapped button.
 */
#include "meetings/market/ServiceTopSelectView.h"

#include "ui/ImageView.h"
#include "ui/WeakCallback.h"

namespace {

// Indexed by tab, 0 category, 1 city, 2 filter, the same index added to the tags.
constexpr const char* kCaptions[] = {"类别", "城市", "筛选"};
constexpr const char* kButtonNames[] = {"categoryTab", "cityTab", "filterTab"};

}  // namespace

void ServiceTopSelectView::initSubViews() {
    setBackgroundColor(ui::Color::white());
    double w = frame().width();
    // The width left after three 65-point caption columns (195) and 20-point margins on each side,
    // shared over the two gaps; a 375-wide bar gives 70.
    double gap = (w - 195 - 40) / 2;

    auto background = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, frame().height()));
    background->setImage(ui::Image::named("tab_background"));
    // The buttons are its subviews, so it must accept touches for them to get taps.
    background->setUserInteractionEnabled(true);
    addSubview(background);

    for (int i = 0; i < kTabCount; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect(i * w / 3, 0, w / 3, 50));
        button->setTag(kButtonTag + i);
        button->setName(kButtonNames[i]);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &ServiceTopSelectView::buttonAction));
        background->addSubview(button);
    }
    for (int i = 0; i < kTabCount; ++i) {
        // With a gap of 70 the captions start at 20, 155 and 290.
        auto caption = std::make_shared<ui::Label>(ui::Rect(20 + i * (gap + 65), 0, 50, 30));
        caption->setText(kCaptions[i]);
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setTag(kCaptionTag + i);
        // Lies over its button and lets the touch through to it.
        caption->setUserInteractionEnabled(false);
        background->addSubview(caption);
    }
    auto arrowImage = ui::Image::named("btn_dropbox_icon");
    double arrowX = 70;
    for (int i = 0; i < kTabCount; ++i) {
        auto arrow = std::make_shared<ui::ImageView>(ui::Rect(arrowX, 10, 15, 10));
        arrow->setImage(arrowImage);
        arrow->setUserInteractionEnabled(false);
        background->addSubview(arrow);
        // Each arrow starts 50 plus the gap after the previous arrow's right edge, giving 70, 205
        // and 340 for a gap of 70.
        arrowX = arrow->frame().maxX() + 50 + gap;
    }
    double valueX = 20;
    for (auto* slot : {&typeLable, &cityLable, &selectLable}) {
        auto value = std::make_shared<ui::Label>(ui::Rect(valueX, 30, 50, 20));
        value->setFont(ui::Font::system(12));
        value->setTextAlignment(ui::TextAlignment::Center);
        value->setTextColor(ui::Color::gray(0.5));
        value->setAdjustsFontSizeToFitWidth(true);
        value->setUserInteractionEnabled(false);
        background->addSubview(value);
        *slot = value;
        // Keeps each value label under its caption: 20 + 50 + 70 + 15 puts the second at 155.
        valueX = value->frame().maxX() + gap + 15;
    }
}

void ServiceTopSelectView::buttonAction(ui::Control& sender) {
    if (auto* button = dynamic_cast<ui::Button*>(&sender); button && buttonBlock) {
        buttonBlock(*button);
    }
}

const std::shared_ptr<ui::Label>& ServiceTopSelectView::valueLabel(int index) const {
    // Any index other than 0 or 1 yields the filter label.
    return index == 0 ? typeLable : index == 1 ? cityLable : selectLable;
}

void ServiceTopSelectView::disableTab(int index, const std::string& text) {
    // A tag with no view, or a view of another type, is skipped; the value label is still set.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(kButtonTag + index))) {
        button->setEnabled(false);
    }
    if (auto caption = std::dynamic_pointer_cast<ui::Label>(viewWithTag(kCaptionTag + index))) {
        caption->setTextColor(ui::Color::gray(0.5));
    }
    valueLabel(index)->setText(text);
}
