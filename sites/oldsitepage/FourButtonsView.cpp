/*
 * Builds the four-button panel: create makes a white FatherView, and initSubViews lays out four
 * icon buttons as a 2 x 2 grid of half-screen, 40-high cells split by thin dividers. Each tap goes
 * through buttonAction to the buttonBlock that the caller sets.
 */
#include "sites/oldsitepage/FourButtonsView.h"

#include "core/language/Language.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

std::shared_ptr<FourButtonsView> FourButtonsView::create(ui::Rect frame) {
    auto view = FatherView::create<FourButtonsView>(frame);
    view->setBackgroundColor(ui::Color::white());
    return view;
}

void FourButtonsView::initSubViews() {
    struct Entry {
        int tag;
        double x, y;
        const char* key;
        const char* icon;
    };
    // Half the screen, as a single-precision width.
    double w = static_cast<float>(ui::Screen::main().width() / 2);
    // Each entry pairs a tag with its column x (0 or w), its row y (0 or 40), its caption key and
    // its icon; buttons are added in table order.
    const Entry entries[] = {
        {kPriceTag, 0, 0, "homepage.button.locations.price",
         "icon_zaixianxuanwei_jiage_orange-~iphone"},
        {kAmenitiesTag, w, 0, "homepage.button.locations.amenities", "icon_index_sheshi~iphone"},
        {kEventsTag, 0, 40, "homepage.button.locations.events", "icon_index_huodong~iphone"},
        {kFloorManagerTag, w, 40, "homepage.button.locations.floormanager",
         "icon_kehujingli~iphone"},
    };
    for (const auto& entry : entries) {
        auto button = MianCustomButton::create({entry.x, entry.y, w, 40});
        button->setTag(entry.tag);
        button->contentImageView->setImage(ui::Image::named(entry.icon));
        button->contentLable->setText(Language::text(entry.key));
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &FourButtonsView::buttonAction));
        addSubview(button);
    }
    // The vertical divider at x = w spans both 40-high rows (80 in all); the horizontal one at y =
    // 40 crosses the full screen width between the rows.
    auto vertical = std::make_shared<ui::View>(ui::Rect(w, 0, 0.5, 80));
    auto horizontal = std::make_shared<ui::View>(ui::Rect(0, 40, ui::Screen::main().width(), 0.5));
    for (auto& line : {vertical, horizontal}) {
        line->setBackgroundColor(ui::Color::black().withAlpha(0.3));
        addSubview(line);
    }
}

void FourButtonsView::buttonAction(ui::Control& sender) {
    // Only a Button sender reaches the block; any other Control, or an unset block, makes the tap
    // do nothing.
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (button && buttonBlock) buttonBlock(*button);
}
