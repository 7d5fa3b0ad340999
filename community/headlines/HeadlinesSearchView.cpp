/*
 * Builds the search bar inside the 40-high view the controller gives it: a rounded 30-high box at
 * (10, 5) holding the text field and the search button, with a half-point line at y 39, the bar's
 * bottom. The view is the field's delegate, so the return key only resigns the keyboard. The
 * button, tagged kSearchButtonTag, passes itself to searchBlock, and the receiver tells it apart
 * from hot-word buttons by that tag.
 */
#include "community/headlines/HeadlinesSearchView.h"

#include "ui/WeakCallback.h"

void HeadlinesSearchView::initSubViews() {
    setBackgroundColor(ui::Color::white());
    double width = frame().width();

    boxView = std::make_shared<ui::ImageView>(ui::Rect(10, 5, width - 20, 30));
    boxView->setImage(ui::Image::named("bg_searchbox"));
    boxView->setCornerRadius(5);
    boxView->setClipsToBounds(true);
    // Interaction is enabled on the image view so that touches reach the field and button placed
    // inside it.
    boxView->setUserInteractionEnabled(true);
    addSubview(boxView);

    textfield = std::make_shared<ui::TextField>(ui::Rect(0, 0, width - 50, 30));
    textfield->setCornerRadius(5);
    textfield->setClipsToBounds(true);
    textfield->setFont(ui::Font::system(14));
    // An 8-wide empty left view, always shown, insets the typed text from the box's left edge.
    textfield->setLeftView(std::make_shared<ui::View>(ui::Rect(0, 0, 8, 30)));
    textfield->setLeftViewMode(ui::ViewMode::Always);
    textfield->setDelegate(this);
    textfield->setName("searchField");
    boxView->addSubview(textfield);

    auto icon = ui::Image::named("img_search_icon");
    ui::Size size = icon ? icon->size() : ui::Size{18, 18};
    // The button starts at width - 50 in box coordinates, where the field ends, and is centred in
    // the 30-high box; the 18 by 18 fallback gives y = (30 - 18) / 2 = 6.
    searchButton = std::make_shared<ui::Button>(
        ui::Rect(width - 50, (30 - size.height) / 2, size.width, size.height));
    searchButton->setBackgroundImage(icon);
    searchButton->setTag(kSearchButtonTag);
    searchButton->setName("searchButton");
    searchButton->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &HeadlinesSearchView::buttonAction));
    boxView->addSubview(searchButton);

    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 0.5));
    line->setBackgroundColor(ui::Color::black());
    line->setAlpha(0.5);
    addSubview(line);
}

void HeadlinesSearchView::buttonAction(ui::Control& sender) {
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (!button || !searchBlock) return;
    // The block is copied before the call, so it survives even if the call reassigns searchBlock.
    auto block = searchBlock;
    block(*button);
}

bool HeadlinesSearchView::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}
